// The wizard's page panel: twelve pages of placards, radio sets, checkboxes
// and Continue buttons that show the wizard's state and forward the clicks.
// A page's controls are made when it first shows (most starts see three or
// four of the twelve); its placard and Continue are there from the start, so
// that others can bind to every Continue.
#pragma once

#include <QStackedWidget>
#include <map>
#include <vector>

#include "wizard/wizard.hpp"

class QButtonGroup;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zv::ui {
class PressGuard;
}  // namespace zv::ui

namespace zv::wizard::qt {

class PagePanel : public QStackedWidget {
    Q_OBJECT
public:
    PagePanel(Wizard& wizard, QWidget* parent);

    // Shows what the wizard says: page, selections, enabled states, texts.
    void sync();
    // The Continue button of a page, or null for pages without one.
    QPushButton* continueButton(Page page) const;
    // A set's button by its index, or a checkbox; null while its page has
    // not been built (or for an index the set does not have).
    QRadioButton* choiceButton(ChoiceGroup group, int index) const;
    QCheckBox* checkBox(CheckBox box) const;
    // Whether a Return or Enter the window passes on may press the page's
    // Continue: not one held down, nor one begun as the page came up.
    bool continueMayTake(const QKeyEvent& key) const;
    // Builds every page and fits its type now (each is built and fitted when
    // it first shows); for views of pages that have not shown.
    void fitAllPages();

private:
    // A page's frame, its Continue (null name: none) and what builds the rest.
    struct PageParts {
        Page page;
        const char* placard;
        const char* continueName;
        void (PagePanel::*build)(QWidget* surface);
    };
    static const PageParts kPageParts[];

    QWidget* addPlacard(Page page, const char* name);
    QPushButton* addContinue(QWidget* placard, Page page, const char* name);
    void addChoiceSet(QWidget* placard, ChoiceGroup group, const char* name, const std::vector<QRect>& rects,
                      const QFont& font);
    QCheckBox* addCheckBox(QWidget* placard, CheckBox box, const char* name, QRect rect, const QString& caption,
                           const QFont& font);
    void fitChoiceSet(ChoiceGroup group);
    // Makes the page's controls, once; before the page shows, so they show
    // with it.
    void buildPage(int index);
    // Puts the focusable controls of a page just built where they would be
    // in the tab order had every page been built at start, in the order of
    // kPageParts.
    void orderFocus(int index);
    QWidget* lastFocusableBefore(int index) const;
    void fitPage(int index);
    void syncChoices(ChoiceGroup group, const ChoiceSet& state);
    void syncControls();
    // Shows the page of that index in place of the one showing.
    void showPageAt(int index);
    // Gives the focus to a control of the page showing: the one that had it if
    // it still can take it, else the chosen button or the first usable one.
    void focusPage(QWidget* hadFocus);

    // Each adds a page's controls to its placard (or to the page, when it
    // has none).
    void buildCollegePage(QWidget* placard);
    void buildOfficeHonorsPage(QWidget* placard);
    void buildDutyDMPage(QWidget* placard);
    void buildAutoDutyPage(QWidget* page);
    void buildTransferPage(QWidget* placard);
    void buildOfficeReassignPage(QWidget* placard);
    void buildOfficeConfirmPage(QWidget* placard);
    void buildSkillPage(QWidget* placard);
    void buildReenlistPage(QWidget* placard);
    void buildMusterPage(QWidget* placard);
    void buildFinalPage(QWidget* placard);
    void showEmblem();

    Wizard& wizard_;
    // Each Continue acts only on presses meant for the page it is on.
    ui::PressGuard* continueGuard_ = nullptr;
    std::vector<QWidget*> pages_;
    std::vector<QWidget*> placards_;  // by page index; null for a page without one
    std::vector<bool> built_;         // by page index: its controls have been made
    std::vector<bool> fitted_;        // by page index: its type has been fitted
    QWidget* collegePlacard_ = nullptr;
    QWidget* finalPlacard_ = nullptr;
    QLabel* emblem_ = nullptr;
    std::map<ChoiceGroup, std::vector<QRadioButton*>> choices_;
    std::map<ChoiceGroup, QButtonGroup*> groups_;
    std::map<CheckBox, QCheckBox*> checkBoxes_;
    std::map<Page, QPushButton*> continues_;
    QLabel* skillHeading_ = nullptr;
    std::vector<QLabel*> skillColumns_;  // SkillLabel2..4, following choices 1..3
    QLabel* officeSkillColumn_ = nullptr;
    QLabel* officeSkillCondition_ = nullptr;
    QLabel* musterTotal_ = nullptr;
    QLabel* musterCash_ = nullptr;
    QLabel* cashColumn_ = nullptr;
};

}  // namespace zv::wizard::qt
