// Placing the odds: tooltips on the page's own controls, and the line in the
// free strip left of the Continue button, elided to fit (the whole text is
// its tooltip).
#include "wizard/qt/odds_view.hpp"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include "odds/page_odds.hpp"
#include "store/character_store.hpp"
#include "ui/app_settings.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"

namespace zv::qt {

namespace {

// The object names the page panel gives its controls.
QString controlName(const odds::ControlOdds& control) {
    if (control.box) {
        switch (*control.box) {
            case CheckBox::DutyDM: return "DutyDMCheckBox";
            case CheckBox::Transfer: return "TransferCheckBox";
            case CheckBox::OfficeReassign: return "OfficeReassignCheckBox";
            case CheckBox::OfficeConfirm: return "OfficeConfirmCheckBox";
        }
    }
    const char* set = "";
    switch (*control.group) {
        case ChoiceGroup::College: set = "CollegeRadioButton"; break;
        case ChoiceGroup::OfficeHonors: set = "OfficeHonorsRadioButton"; break;
        case ChoiceGroup::Skill: set = "SkillRadioButton"; break;
        case ChoiceGroup::Reenlist: set = "ReenlistRadioButton"; break;
        case ChoiceGroup::Muster: set = "MusterRadioButton"; break;
    }
    return QString(set) + QString::number(control.index);
}

// The strip along the placard's foot, left of Continue, in page coordinates:
// no page puts anything there.
const QRect kLineRect{16, 255, 466, 16};

}  // namespace

const char* OddsView::settingKey() { return "view/showOdds"; }

OddsView::OddsView(MainWindow& window, QMenuBar* bar) : QObject(&window), window_(window) {
    shown_ = appSettings().value(settingKey(), false).toBool();
    if (bar) {
        if (auto* view = bar->findChild<QMenu*>("ViewMenu")) {
            view->addSeparator();
            item_ = view->addAction("Show &Odds");
            item_->setObjectName("ShowOddsMenuItem");
            item_->setCheckable(true);
            item_->setChecked(shown_);
            connect(item_, &QAction::toggled, this, &OddsView::setShown);
        }
    }
    Wizard& wizard = window_.wizard();
    auto previous = wizard.onChange;
    // The wizard may outlive this view: a view gone simply stops refreshing.
    wizard.onChange = [self = QPointer<OddsView>(this), previous] {
        if (previous) previous();
        if (self) self->refreshSoon();
    };
    refresh();
}

void OddsView::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    appSettings().setValue(settingKey(), shown);
    if (item_ && item_->isChecked() != shown) item_->setChecked(shown);
    refresh();
}

void OddsView::refreshSoon() {
    if (!store::actionInProgress()) {
        refresh();
        return;
    }
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        refresh();
    });
}

void OddsView::clear() {
    for (const QString& name : tipped_)
        if (auto* control = window_.findChild<QWidget*>(name)) control->setToolTip(QString());
    tipped_.clear();
    if (line_) line_->hide();
}

void OddsView::refresh() {
    clear();
    if (!shown_) return;
    const odds::PageOdds odds = odds::oddsForPage(window_.wizard());
    for (const odds::ControlOdds& control : odds.controls) {
        const QString name = controlName(control);
        if (auto* widget = window_.findChild<QWidget*>(name)) {
            widget->setToolTip(QString::fromStdString(control.text));
            tipped_ << name;
        }
    }
    if (odds.line.empty()) return;
    QWidget* page = window_.pagePanel().widget(pageIndex(window_.wizard().page()));
    if (!page) return;
    if (!line_) {
        line_ = new QLabel;
        line_->setObjectName("OddsLine");
        QFont font = line_->font();
        font.setPixelSize(10);
        line_->setFont(font);
    }
    if (line_->parentWidget() != page) line_->setParent(page);
    line_->setGeometry(kLineRect);
    const QString text = QString::fromStdString(odds.line);
    line_->setText(QFontMetrics(line_->font()).elidedText(text, Qt::ElideRight, kLineRect.width()));
    line_->setToolTip(text);
    line_->show();
    line_->raise();
}

}  // namespace zv::qt
