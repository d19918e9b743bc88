// The wizard's page panel: twelve pages of placards, radio sets, checkboxes
// and Continue buttons that show the wizard's state and forward the clicks.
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

namespace zv::qt {

class PressGuard;

class PagePanel : public QStackedWidget {
    Q_OBJECT
public:
    PagePanel(Wizard& wizard, QWidget* parent);

    // Shows what the wizard says: page, selections, enabled states, texts.
    void sync();
    // The Continue button of a page, or null for pages without one.
    QPushButton* continueButton(Page page) const;
    // Whether a Return or Enter the window passes on may press the page's
    // Continue: not one held down, nor one begun as the page came up.
    bool continueMayTake(const QKeyEvent& key) const;
    // Fits the type of every page now (each is fitted when it first shows);
    // for views of pages that have not shown.
    void fitAllPages();

private:
    QWidget* addPlacard(Page page, const char* name);
    QPushButton* addContinue(QWidget* placard, Page page, const char* name);
    void addChoiceSet(QWidget* placard, ChoiceGroup group, const char* name, const std::vector<QRect>& rects,
                      const QFont& font);
    QCheckBox* addCheckBox(QWidget* placard, CheckBox box, const char* name, QRect rect, const QString& caption,
                           const QFont& font);
    void fitChoiceSet(ChoiceGroup group);
    void fitPage(int index);
    void syncChoices(ChoiceGroup group, const ChoiceSet& state);
    void syncControls();
    // Gives the focus to a control of the page showing: the one that had it if
    // it still can take it, else the chosen button or the first usable one.
    void focusPage(QWidget* hadFocus);

    void buildEntryPages();
    void buildDutyPages();
    void buildSkillAndReenlistPages();
    void buildMusterPage();
    void buildFinalPage();
    void showEmblem();

    Wizard& wizard_;
    // Each Continue acts only on presses meant for the page it is on.
    PressGuard* continueGuard_ = nullptr;
    std::vector<QWidget*> pages_;
    std::vector<bool> fitted_;  // by page index: its type has been fitted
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

}  // namespace zv::qt
