// The wizard's page panel: building blocks shared by the pages, and showing
// the wizard's state.
#include "wizard/qt/page_panel.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontInfo>
#include <algorithm>
#include <iterator>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "wizard/qt/page_geometry.hpp"
#include "ui/placement.hpp"
#include "ui/press_guard.hpp"
#include "ui/window_keys.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

// In the order the pages were once all built at start, which the tab order
// still follows.
const PagePanel::PageParts PagePanel::kPageParts[] = {
    {Page::College, "CollegePlacard", "CollegeButton", &PagePanel::buildCollegePage},
    {Page::OfficeHonors, "OfficeHonorsPlacard", "OfficeHonorsButton", &PagePanel::buildOfficeHonorsPage},
    {Page::DutyDM, "DutyDMPlacard", "DutyDMButton", &PagePanel::buildDutyDMPage},
    {Page::AutoDuty, nullptr, nullptr, &PagePanel::buildAutoDutyPage},
    {Page::Transfer, "TransferPlacard", "TransferButton", &PagePanel::buildTransferPage},
    {Page::OfficeReassign, "OfficeReassignPlacard", "OfficeReassignButton", &PagePanel::buildOfficeReassignPage},
    {Page::OfficeConfirm, "OfficeConfirmPlacard", "OfficeConfirmButton", &PagePanel::buildOfficeConfirmPage},
    {Page::Skill, "SkillPlacard", "SkillButton", &PagePanel::buildSkillPage},
    {Page::Reenlist, "ReenlistPlacard", "ReenlistButton", &PagePanel::buildReenlistPage},
    {Page::Muster, "MusterPlacard", "MusterButton", &PagePanel::buildMusterPage},
    {Page::Final, "FinalPlacard", nullptr, &PagePanel::buildFinalPage},
};

PagePanel::PagePanel(Wizard& wizard, QWidget* parent) : QStackedWidget(parent), wizard_(wizard) {
    setObjectName("PagePanel1");
    setGeometry(kPanelRect);
    continueGuard_ = new ui::PressGuard(this);
    for (int i = 0; i < kPageCount; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QString("Page%1").arg(i));
        addWidget(page);
        pages_.push_back(page);
    }
    placards_.assign(pages_.size(), nullptr);
    built_.assign(pages_.size(), false);
    fitted_.assign(pages_.size(), false);
    {
        // The type of a page is fitted when the page first shows.
        const ui::FitLater later;
        for (const PageParts& parts : kPageParts) {
            if (!parts.placard) continue;
            QWidget* placard = addPlacard(parts.page, parts.placard);
            placards_[static_cast<size_t>(pageIndex(parts.page))] = placard;
            if (parts.continueName) addContinue(placard, parts.page, parts.continueName);
        }
    }
    // Out of sight, a page keeps its updates off (see showPageAt).
    for (QWidget* page : pages_)
        if (page != currentWidget()) page->setUpdatesEnabled(false);
    collegePlacard_ = placards_[static_cast<size_t>(pageIndex(Page::College))];
    finalPlacard_ = placards_[static_cast<size_t>(pageIndex(Page::Final))];
    sync();
}

void PagePanel::buildPage(int index) {
    const auto at = static_cast<size_t>(index);
    if (built_.at(at)) return;
    built_[at] = true;
    const auto parts = std::find_if(std::begin(kPageParts), std::end(kPageParts),
                                    [index](const PageParts& p) { return pageIndex(p.page) == index; });
    if (parts == std::end(kPageParts)) return;  // a page with nothing on it
    {
        const ui::FitLater later;
        (this->*parts->build)(placards_[at] ? placards_[at] : pages_[at]);
    }
    // Continue was made first; it is the placard's last control, as it was
    // when each page was built in one go.
    QPushButton* button = continueButton(parts->page);
    if (button) button->raise();
    orderFocus(index);
    // Return from the new controls goes to the window, as from every control
    // the window held when it was made (Continue among them).
    QList<QWidget*> made = pages_[at]->findChildren<QWidget*>();
    made.removeAll(placards_[at]);
    made.removeAll(button);
    new ui::ReturnKey(window(), made);
}

void PagePanel::orderFocus(int index) {
    QWidget* after = lastFocusableBefore(index);
    if (!after) return;
    for (QWidget* control : pages_[static_cast<size_t>(index)]->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(after, control);
        after = control;
    }
}

// The focusable control the page's first one follows: the last of the
// nearest page before it in kPageParts that has been built, else the last
// before the panel (the header's).
QWidget* PagePanel::lastFocusableBefore(int index) const {
    auto parts = std::find_if(std::begin(kPageParts), std::end(kPageParts),
                              [index](const PageParts& p) { return pageIndex(p.page) == index; });
    while (parts != std::begin(kPageParts)) {
        --parts;
        const auto at = static_cast<size_t>(pageIndex(parts->page));
        if (!built_[at]) continue;
        const QList<QWidget*> controls = pages_[at]->findChildren<QWidget*>();
        for (auto control = controls.rbegin(); control != controls.rend(); ++control)
            if ((*control)->focusPolicy() != Qt::NoFocus) return *control;
    }
    QWidget* first = pages_.front();
    for (QWidget* w = first->previousInFocusChain(); w && w != first; w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !isAncestorOf(w) && w != this) return w;
    return nullptr;
}

QWidget* PagePanel::addPlacard(Page page, const char* name) {
    auto* placard = ui::place<QFrame>(pages_[pageIndex(page)], kPanelRect.topLeft(), name, kPlacardRect);
    placard->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    placard->setLineWidth(1);
    return placard;
}

QPushButton* PagePanel::addContinue(QWidget* placard, Page page, const char* name) {
    auto* button = ui::place<QPushButton>(placard, kPlacardRect.topLeft(), name, kContinueRect);
    button->setText("Continue");
    button->setAccessibleDescription("Carry out the choice made on this page");
    ui::shrinkToFit(button);
    // Return presses it (the main window routes the key to the page showing).
    button->setDefault(true);
    continueGuard_->watch(button);
    // The page after a Continue may be this very page with a new question.
    connect(button, &QPushButton::clicked, this, [this] {
        wizard_.pressContinue();
        continueGuard_->shown();
    });
    continues_[page] = button;
    return button;
}

void PagePanel::addChoiceSet(QWidget* placard, ChoiceGroup group, const char* name, const std::vector<QRect>& rects,
                             const QFont& font) {
    auto* buttons = new QButtonGroup(placard);
    const auto& captions = choiceCaptions(group);
    for (size_t i = 0; i < rects.size(); ++i) {
        const std::string objectName = name + std::to_string(i);
        auto* radio = ui::place<QRadioButton>(placard, kPlacardRect.topLeft(), objectName.c_str(), rects[i]);
        radio->setText(QString::fromStdString(captions[i]));
        radio->setFont(font);
        buttons->addButton(radio, static_cast<int>(i));
        choices_[group].push_back(radio);
    }
    if (ui::fittingLater()) {
        for (QRadioButton* radio : choices_[group]) ui::shrinkToFit(radio);  // marks them
    } else {
        fitChoiceSet(group);
    }
    connect(buttons, &QButtonGroup::idClicked, this, [this, group](int index) { wizard_.choose(group, index); });
    groups_[group] = buttons;
}

void PagePanel::fitChoiceSet(ChoiceGroup group) {
    const std::vector<QRadioButton*>& radios = choices_.at(group);
    // One size for the whole set: the one its longest caption needs.
    const QFont font = radios.front()->font();
    int pixels = QFontInfo(font).pixelSize();
    for (QRadioButton* radio : radios) pixels = std::min(pixels, ui::shrinkToFit(radio));
    QFont fitted = font;
    fitted.setPixelSize(pixels);
    for (QRadioButton* radio : radios) radio->setFont(fitted);
}

void PagePanel::fitPage(int index) {
    if (fitted_.at(static_cast<size_t>(index))) return;
    fitted_[static_cast<size_t>(index)] = true;
    QWidget* page = pages_.at(static_cast<size_t>(index));
    for (const auto& [group, radios] : choices_) {
        if (!page->isAncestorOf(radios.front()) || !ui::fitIsMarked(radios.front())) continue;
        for (QRadioButton* radio : radios) ui::clearFitMark(radio);
        fitChoiceSet(group);
    }
    ui::fitMarked(page);
}

void PagePanel::fitAllPages() {
    for (int i = 0; i < count(); ++i) {
        buildPage(i);
        fitPage(i);
    }
}

QCheckBox* PagePanel::addCheckBox(QWidget* placard, CheckBox box, const char* name, QRect rect, const QString& caption,
                                  const QFont& font) {
    auto* check = ui::place<QCheckBox>(placard, kPlacardRect.topLeft(), name, rect);
    check->setText(caption);
    check->setFont(font);
    ui::shrinkToFit(check);
    connect(check, &QCheckBox::clicked, this, [this, box](bool checked) { wizard_.setChecked(box, checked); });
    checkBoxes_[box] = check;
    return check;
}

bool PagePanel::continueMayTake(const QKeyEvent& key) const { return continueGuard_->mayPress(&key); }

QPushButton* PagePanel::continueButton(Page page) const {
    const auto found = continues_.find(page);
    return found == continues_.end() ? nullptr : found->second;
}

QRadioButton* PagePanel::choiceButton(ChoiceGroup group, int index) const {
    const auto found = choices_.find(group);
    if (found == choices_.end() || index < 0 || static_cast<size_t>(index) >= found->second.size()) return nullptr;
    return found->second[static_cast<size_t>(index)];
}

QCheckBox* PagePanel::checkBox(CheckBox box) const {
    const auto found = checkBoxes_.find(box);
    return found == checkBoxes_.end() ? nullptr : found->second;
}

void PagePanel::syncChoices(ChoiceGroup group, const ChoiceSet& state) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;  // its page is not built yet, and takes the state when it is
    QButtonGroup* buttons = found->second;
    // An exclusive group cannot be emptied, and the wizard may clear a choice.
    buttons->setExclusive(false);
    const auto& radios = choices_.at(group);
    for (size_t i = 0; i < radios.size(); ++i) {
        radios[i]->setChecked(state.selected == static_cast<int>(i));
        radios[i]->setEnabled(state.isEnabled(static_cast<int>(i)));
    }
    buttons->setExclusive(true);
}

void PagePanel::sync() {
    // A focused control that goes out of sight or is disabled would hand the
    // focus on to the next one in the window, the name field, with its text
    // all selected: one key would replace the name. The panel holds the focus
    // while the controls change, and gives it back to the page after.
    QWidget* focus = window()->focusWidget();
    const bool focusHere = focus && (focus == this || isAncestorOf(focus));
    if (focusHere && focus != this) setFocus(Qt::OtherFocusReason);
    syncControls();
    if (focusHere) focusPage(focus);
}

void PagePanel::showPageAt(int index) {
    // The switch turns the panel's updates off and back on, which walks
    // every control of every page it holds, unless a page has its own off:
    // the pages out of sight do, so that only the two switched are walked.
    QWidget* leaving = currentWidget();
    QWidget* coming = widget(index);
    coming->setUpdatesEnabled(true);
    setCurrentIndex(index);
    if (leaving && leaving != coming) leaving->setUpdatesEnabled(false);
}

void PagePanel::focusPage(QWidget* hadFocus) {
    QWidget* page = currentWidget();
    if (hadFocus && hadFocus != this && page->isAncestorOf(hadFocus) && hadFocus->isVisibleTo(page) &&
        hadFocus->isEnabled()) {
        hadFocus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The page's chosen button, else its first control that can be used.
    QWidget* first = nullptr;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(page) || !button->isEnabled() || button->focusPolicy() == Qt::NoFocus) continue;
        if (qobject_cast<QRadioButton*>(button) && button->isChecked()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!first) first = button;
    }
    if (first) first->setFocus(Qt::OtherFocusReason);
}

void PagePanel::syncControls() {
    const WizardState& s = wizard_.state();
    // What follows sets the controls of the pages built so far; a page built
    // later takes the state of its time the same way.
    buildPage(pageIndex(s.page));
    if (currentIndex() != pageIndex(s.page)) {
        showPageAt(pageIndex(s.page));
        continueGuard_->shown();
    }
    fitPage(currentIndex());
    collegePlacard_->setVisible(s.collegePlacardVisible);
    finalPlacard_->setVisible(s.finalPlacardVisible);
    if (s.page == Page::Final) showEmblem();

    syncChoices(ChoiceGroup::College, s.college);
    syncChoices(ChoiceGroup::OfficeHonors, s.officeHonors);
    syncChoices(ChoiceGroup::Skill, s.skill);
    syncChoices(ChoiceGroup::Reenlist, s.reenlist);
    syncChoices(ChoiceGroup::Muster, s.muster);
    for (const auto& [page, button] : continues_) button->setEnabled(wizard_.continueEnabledOn(page));

    const auto check = [this](CheckBox box, bool checked) {
        if (const auto found = checkBoxes_.find(box); found != checkBoxes_.end()) found->second->setChecked(checked);
    };
    check(CheckBox::DutyDM, s.dutyDMChecked);
    check(CheckBox::Transfer, s.transferChecked);
    check(CheckBox::OfficeReassign, s.officeReassignChecked);
    check(CheckBox::OfficeConfirm, s.officeConfirmChecked);
    if (const auto found = checkBoxes_.find(CheckBox::OfficeConfirm); found != checkBoxes_.end()) {
        QCheckBox* confirm = found->second;
        if (confirm->text().toStdString() != s.officeConfirmCaption) {
            // The caption names the office offered; a long name takes a smaller font.
            confirm->setText(QString::fromStdString(s.officeConfirmCaption));
            confirm->setFont(ui::standardFont());
            ui::shrinkToFit(confirm);
        }
    }

    if (skillHeading_) {
        ui::setFittedText(skillHeading_, QString::fromStdString(s.skillHeading));
        for (size_t i = 0; i < skillColumns_.size(); ++i)
            skillColumns_[i]->setEnabled(s.skill.isEnabled(static_cast<int>(i) + 1));
        ui::setFittedText(officeSkillColumn_, QString::fromStdString(s.officeSkillColumn));
        ui::setFittedText(officeSkillCondition_, QString::fromStdString(s.officeSkillCondition));
    }

    if (musterTotal_) {
        ui::setFittedText(musterTotal_, QString::fromStdString(s.musterTotalText));
        ui::setFittedText(musterCash_, QString::fromStdString(s.musterCashText));
        cashColumn_->setEnabled(s.muster.isEnabled(1));
    }
}

}  // namespace zv::wizard::qt
