// The main window as laid out: the window itself, every header and page
// control at its place, and the texts the pages print.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// Fixture for checks on layout and printed text across every page, not just the one currently
// showing.
class WindowLayout : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The controls of every page, also of those not shown yet (a page is
        // built when it first shows).
        window->pagePanel().fitAllPages();
    }
};

// The content area is 600 by 518.
TEST_F(WindowLayout, FixedSizeWindowWithCloseAndMinimiseOnly) {
    EXPECT_EQ(window->objectName(), "Main");
    EXPECT_EQ(window->windowTitle(), "Zelvars");
    EXPECT_EQ(window->centralWidget()->size(), QSize(600, 518));
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// A control's name paired with its expected rectangle.
struct Placed {
    const char* name;
    QRect rect;  // in the window's content area
};

// Every control of the header and the pages, where the layout tables put it.
const Placed kControls[] = {
    {"NameLabel", {19, 36, 107, 20}},
    {"NameText", {132, 35, 144, 22}},
    {"HomeTLLabel", {291, 36, 63, 20}},
    {"HomeTLPopupMenu", {363, 35, 59, 20}},
    {"SexGroupBox", {442, 12, 143, 52}},
    {"SexRadioButton0", {451, 35, 59, 20}},
    {"SexRadioButton1", {512, 35, 66, 20}},
    {"UPPLabel", {19, 102, 29, 20}},
    {"StrText", {54, 102, 14, 22}},
    {"DexText", {74, 102, 14, 22}},
    {"EndText", {94, 102, 14, 22}},
    {"IntText", {114, 102, 14, 22}},
    {"EduText", {134, 102, 14, 22}},
    {"SocText", {154, 102, 14, 22}},
    {"NobilityLabel", {195, 102, 76, 20}},
    {"NobilityText", {274, 104, 84, 20}},
    {"UPPButton", {510, 103, 74, 20}},
    {"AgeLabel", {19, 163, 32, 20}},
    {"AgeText", {53, 163, 24, 22}},
    {"OfficeLabel", {101, 163, 49, 20}},
    {"OfficeText", {153, 165, 121, 20}},
    {"RankLabel", {302, 163, 39, 20}},
    {"RankText", {344, 165, 164, 20}},
    {"TermLabel", {529, 163, 37, 20}},
    {"TermText", {570, 163, 15, 22}},
    {"PagePanel1", {10, 211, 580, 297}},
    // Page::College
    {"CollegePlacard", {18, 220, 566, 279}},
    {"CollegeLabel", {48, 220, 504, 20}},
    {"CollegeRadioButton0", {143, 252, 72, 20}},
    {"CollegeRadioButton1", {364, 252, 89, 20}},
    {"CollegeLabel1", {139, 284, 62, 64}},
    {"CollegeLabel2", {203, 284, 29, 64}},
    {"CollegeLabel3", {240, 284, 97, 64}},
    {"CollegeLabel4", {364, 284, 97, 64}},
    {"CollegeButton", {498, 464, 74, 20}},
    // Page::OfficeHonors
    {"OfficeHonorsPlacard", {18, 220, 566, 279}},
    {"OfficeHonorsLabel", {154, 220, 294, 20}},
    {"OfficeHonorsRadioButton0", {47, 252, 115, 20}},
    {"OfficeHonorsRadioButton1", {175, 252, 121, 20}},
    {"OfficeHonorsRadioButton2", {306, 252, 94, 20}},
    {"OfficeHonorsRadioButton3", {410, 252, 140, 20}},
    {"OfficeHonorsButton", {498, 464, 74, 20}},
    // Page::DutyDM
    {"DutyDMPlacard", {18, 220, 566, 279}},
    {"SpecialDutyLabel", {166, 220, 268, 20}},
    {"DutyDMLabel1", {237, 252, 25, 158}},
    {"DutyDMLabel2", {274, 252, 90, 158}},
    {"DutyDMCheckBox", {176, 422, 249, 20}},
    {"DutyDMButton", {498, 464, 74, 20}},
    // Page::Transfer
    {"TransferPlacard", {18, 220, 566, 279}},
    {"TransferLabel", {154, 220, 294, 20}},
    {"TransferCheckBox", {184, 252, 234, 20}},
    {"TransferButton", {498, 464, 74, 20}},
    // Page::Final
    {"FinalPlacard", {18, 220, 566, 279}},
    // Page::Skill
    {"SkillPlacard", {18, 220, 566, 279}},
    {"SkillLabel", {166, 220, 268, 20}},
    {"SkillRadioButton0", {65, 252, 75, 30}},
    {"SkillRadioButton1", {150, 252, 91, 30}},
    {"SkillRadioButton2", {251, 252, 88, 30}},
    {"SkillRadioButton3", {349, 252, 88, 30}},
    {"SkillRadioButton4", {447, 252, 85, 30}},
    {"SkillRollLabel", {26, 275, 42, 186}},
    {"SkillLabel1", {85, 288, 68, 155}},
    {"SkillLabel2", {170, 288, 69, 155}},
    {"SkillLabel3", {271, 288, 67, 155}},
    {"SkillLabel4", {369, 288, 67, 155}},
    {"SkillLabel5", {468, 275, 95, 144}},
    {"SkillLabel6", {468, 431, 70, 12}},
    {"SkillButton", {498, 464, 74, 20}},
    // Page::Reenlist
    {"ReenlistPlacard", {18, 220, 566, 279}},
    {"ReenlistLabel", {166, 220, 270, 20}},
    {"ReenlistRadioButton0", {166, 252, 168, 20}},
    {"ReenlistRadioButton1", {351, 252, 94, 20}},
    {"ReenlistButton", {498, 464, 74, 20}},
    // Page::Muster
    {"MusterPlacard", {18, 220, 566, 279}},
    {"MusterLabel", {166, 220, 270, 20}},
    {"MusterTRLabel", {126, 252, 145, 20}},
    {"MusterTotalLabel", {271, 252, 17, 20}},
    {"MusterCRLabel", {314, 252, 142, 20}},
    {"MusterCashLabel", {458, 252, 17, 20}},
    {"MusterRadioButton0", {187, 283, 126, 20}},
    {"MusterRadioButton1", {324, 283, 133, 20}},
    {"MusterRollLabel", {154, 304, 25, 133}},
    {"MusterMLabel", {207, 303, 89, 105}},
    {"MusterCLabel", {328, 303, 50, 105}},
    {"MusterDMLabel", {344, 414, 102, 31}},
    {"MusterButton", {498, 464, 74, 20}},
    // Page::OfficeReassign
    {"OfficeReassignPlacard", {18, 220, 566, 279}},
    {"OfficeReassignLabel", {154, 220, 294, 20}},
    {"OfficeReassignCheckBox", {194, 252, 213, 20}},
    {"OfficeReassignButton", {498, 464, 74, 20}},
    // Page::OfficeConfirm
    {"OfficeConfirmPlacard", {18, 220, 566, 279}},
    {"OfficeConfirmLabel", {154, 220, 294, 20}},
    {"OfficeConfirmCheckBox", {152, 252, 304, 20}},
    {"OfficeConfirmButton", {498, 464, 74, 20}},
};

// Each rectangle is compared in content-area coordinates.
TEST_F(WindowLayout, EveryControlAtItsPlace) {
    QWidget* content = window->centralWidget();
    for (const Placed& p : kControls) {
        QWidget* widget = find(p.name);
        if (!widget) continue;
        // Mapping to the central widget adds up the offsets of nested placards and panels, so a
        // rectangle does not depend on the parent it sits in.
        const QRect actual(widget->mapTo(content, QPoint(0, 0)), widget->size());
        EXPECT_EQ(actual, p.rect) << p.name;
    }
    // The rules run from x 19 to 585.
    for (auto [name, y] : {std::pair{"Line1", 83}, std::pair{"Line2", 145}}) {
        QWidget* line = find(name);
        EXPECT_EQ(line->geometry().left(), 19) << name;
        // `QRect::right()` is left + width − 1. A rule ending at x 585 therefore has `right()`
        // 584.
        EXPECT_EQ(line->geometry().right() + 1, 585) << name;
        EXPECT_EQ(line->geometry().top(), y) << name;
    }
    // The emblem's label is 64 by 64.
    EXPECT_EQ(find("NavyLogo")->size(), QSize(64, 64));
}

// A control's name paired with the exact text it should print, line breaks included.
struct Texted {
    const char* name;
    const char* text;
};

const Texted kTexts[] = {
    {"NameLabel", "Character Name:"},
    {"HomeTLLabel", "Home TL:"},
    {"UPPLabel", "UPP:"},
    {"NobilityLabel", "Noble Title:"},
    {"AgeLabel", "Age:"},
    {"OfficeLabel", "Office:"},
    {"RankLabel", "Rank:"},
    {"TermLabel", "Term:"},
    {"CollegeLabel", "Select College or Enlistment"},
    {"CollegeLabel1", "Admission\nSuccess\nEducation\nHonors"},
    {"CollegeLabel2", "9+\n7+\n1D-2\n10+"},
    {"CollegeLabel3", "DM +2 if Edu 9+\nDM +2 if Int 8+\nDM +1 if Int 9+\nDM +1 if Edu 10+"},
    {"CollegeLabel4", "Enlistment 7+\n\nDM +1 if Int 6+\nDM +2 if Str 8+"},
    {"OfficeHonorsLabel", "Select Office Assignment (Honors Graduates)"},
    {"SpecialDutyLabel", "Select Duty Assignment Option (DM)"},
    {"DutyDMLabel1", "Roll\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"},
    {"DutyDMLabel2",
     "\nWartime Mission\nTraining\nBase\nTraining\nRoutine\nRoutine\nBase\nMission\nMission\nMission\n"
     "Special Mission"},
    {"Label3", "Automatic Duty Assignment"},
    {"TransferLabel", "Transfer Duty Option"},
    {"FinalLabel", "Completed Character Generation Sequence"},
    {"SkillLabel", "Select Skill Table"},
    {"SkillRollLabel", "Roll\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\nDM+4:"},
    {"SkillLabel1",
     "+1 Str\nGambling\nGun Combat\nCarousing\nGun Combat\nBrawling\n+1 Edu\n+1 Str\n+1 End\n+1 Dex\n\n"
     "if Str 9+"},
    {"SkillLabel2",
     "Jack-o-T\n+1 Edu\nGun Combat\nCarousing\nGun Combat\nGambling\n+1 Edu\nJack-o-T\nStreetwise\n"
     "+1 Int\n\nif terms 3+"},
    {"SkillLabel3",
     "+1 Int\nGambling\nCarousing\n+1 Edu\nComputer\nVehicle\n+1 Int\n+1 Edu\nStreetwise\n+1 Int\n\n"
     "if rank O1+"},
    {"SkillLabel4",
     "Admin\nAdmin\nComputer\nVacc Suit\nGun Combat\nSpace\nLiaison\n+1 Edu\nLeader\n+1 Soc\n\n"
     "if rank O4+"},
    {"SkillLabel5", "\nForward Observer\nZero-G Combat\nCommunications"},
    {"SkillLabel6", "if rank O1+"},
    {"ReenlistLabel", "Select Reenlistment Option"},
    {"MusterLabel", "Select Mustering Out Table"},
    {"MusterTRLabel", "Total Rolls Remaining:"},
    {"MusterTotalLabel", "8"},
    {"MusterCRLabel", "Cash Rolls Remaining:"},
    {"MusterCashLabel", "3"},
    {"MusterRollLabel", "Roll\n1\n2\n3\n4\n5\n6\n7\n\nDM:"},
    {"MusterMLabel", "\nLow Passage\n+2 Int\n+2 Edu\nBlade\nGun\nZelvar Ship"},
    {"MusterCLabel", "\n20000\n20000\n30000\n30000\n50000\n50000\n50000"},
    {"MusterDMLabel", "+1 DM if character has Gambling skill"},
    {"OfficeReassignLabel", "Office Reassignment Option"},
    {"OfficeConfirmLabel", "Office Reassignment Confirmation"},
    // Buttons, radio buttons and checkboxes
    {"UPPButton", "Roll"},
    {"SexRadioButton0", "Male"},
    {"SexRadioButton1", "Female"},
    {"CollegeRadioButton0", "College"},
    {"CollegeRadioButton1", "Enlistment"},
    {"OfficeHonorsRadioButton0", "Administration"},
    {"OfficeHonorsRadioButton1", "Detached Duty"},
    {"OfficeHonorsRadioButton2", "Operations"},
    {"OfficeHonorsRadioButton3", "Technical Services"},
    {"DutyDMCheckBox", "+2 DM if Administrator Rank (natural 2=2)"},
    {"TransferCheckBox", "Accept Transfer to \"Bureaucracy\" ?"},
    {"SkillRadioButton0", "Zelvar Life"},
    {"SkillRadioButton1", "Field Service"},
    {"SkillRadioButton2", "Bureaucracy"},
    {"SkillRadioButton3", "Admin Rank"},
    {"SkillRadioButton4", "Office Skills"},
    {"ReenlistRadioButton0", "Attempt Reenlistment"},
    {"ReenlistRadioButton1", "Muster Out"},
    {"MusterRadioButton0", "Material Benefits"},
    {"MusterRadioButton1", "Cash Allowances"},
    {"OfficeReassignCheckBox", "Attempt Office Reassignment?"},
    {"CollegeButton", "Continue"},
    {"OfficeHonorsButton", "Continue"},
    {"DutyDMButton", "Continue"},
    {"TransferButton", "Continue"},
    {"SkillButton", "Continue"},
    {"ReenlistButton", "Continue"},
    {"MusterButton", "Continue"},
    {"OfficeReassignButton", "Continue"},
    {"OfficeConfirmButton", "Continue"},
};

// Labels and buttons are read through their own `text()`. Any other kind of widget leaves `text`
// empty.
TEST_F(WindowLayout, TextsAsThePagesPrintThem) {
    for (const Texted& t : kTexts) {
        QWidget* widget = find(t.name);
        if (!widget) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        EXPECT_EQ(text.toStdString(), t.text) << t.name;
    }
    // The sex choices sit in a group box titled "Sex".
    EXPECT_EQ(find<QGroupBox>("SexGroupBox")->title(), "Sex");
}

// The Home TL popup lists 15 down to 7, with index 0, which is 15, selected.
TEST_F(WindowLayout, HeaderStartsEmptyWithItsChoices) {
    auto* homeTL = find<QComboBox>("HomeTLPopupMenu");
    QStringList items;
    for (int i = 0; i < homeTL->count(); ++i) items << homeTL->itemText(i);
    EXPECT_EQ(items, QStringList({"15", "14", "13", "12", "11", "10", "9", "8", "7"}));
    EXPECT_EQ(homeTL->currentIndex(), 0);
    EXPECT_EQ(homeTL->toolTip(), "Home World Tech Level");
    EXPECT_TRUE(find<QRadioButton>("SexRadioButton0")->isChecked());
    for (const char* name :
         {"NameText", "StrText", "SocText", "NobilityText", "AgeText", "OfficeText", "RankText", "TermText"})
        EXPECT_EQ(fieldText(name), "") << name;
    // The derived header fields are read-only. Only the name can be typed into.
    for (const char* name : {"StrText", "NobilityText", "AgeText", "OfficeText", "RankText", "TermText"})
        EXPECT_TRUE(find<QLineEdit>(name)->isReadOnly()) << name;
    EXPECT_FALSE(find<QLineEdit>("NameText")->isReadOnly());
    EXPECT_EQ(pageShown(), Page::College);
    // The College page is visible with its controls before any character exists.
    EXPECT_TRUE(find("CollegePlacard")->isVisible()) << "before the first Roll, Page::College shows its controls";
    EXPECT_FALSE(find<QAbstractButton>("CollegeButton")->isEnabled());
}

TEST_F(WindowLayout, SmallFontTablesKeepTheirLinePitch) {
    // Each table label must fit its rows at a pitch of at most 13 pixels. For example,
    // DutyDMLabel1 has 12 lines in a height of 158: 12 × 13 = 156.
    for (const char* name : {"CollegeLabel1", "DutyDMLabel2", "SkillLabel1", "SkillRollLabel", "MusterMLabel"}) {
        QWidget* label = find(name);
        EXPECT_LE(QFontMetrics(label->font()).lineSpacing(), 13) << name;
        // `QFontInfo` gives NameLabel's font size as actually resolved in pixels, which is what
        // the table font is compared against.
        EXPECT_LT(label->font().pixelSize(), QFontInfo(find("NameLabel")->font()).pixelSize()) << name;
    }
    // The first skill choice and the muster total are shown in bold.
    EXPECT_TRUE(find("SkillRadioButton0")->font().bold());
    EXPECT_TRUE(find("MusterTotalLabel")->font().bold());
}

// The panel hands out each set's buttons by index and each checkbox by name
// of the wizard's: the controls its pages were built with, none for a page
// not built yet or an index past the set.
class PanelControls : public WindowFixture {};

// The panel only hands out controls of pages it has built.
TEST_F(PanelControls, EachSetButtonAndCheckBoxByTheWizardsNames) {
    qt::PagePanel& panel = window->pagePanel();
    ASSERT_EQ(pageShown(), Page::College);
    // Only the College page has been built at this point, so the muster buttons and the duty
    // checkbox come back null.
    EXPECT_EQ(panel.choiceButton(ChoiceGroup::Muster, 0), nullptr) << "the muster page is not built yet";
    EXPECT_EQ(panel.checkBox(CheckBox::DutyDM), nullptr) << "the duty page is not built yet";

    panel.fitAllPages();
    const struct {
        ChoiceGroup group;
        const char* name;
    } sets[] = {
        {ChoiceGroup::College, "CollegeRadioButton"}, {ChoiceGroup::OfficeHonors, "OfficeHonorsRadioButton"},
        {ChoiceGroup::Skill, "SkillRadioButton"},     {ChoiceGroup::Reenlist, "ReenlistRadioButton"},
        {ChoiceGroup::Muster, "MusterRadioButton"},
    };
    for (const auto& set : sets) {
        // The expected number of buttons in each set is taken from the captions that set is built
        // from.
        const int size = static_cast<int>(choiceCaptions(set.group).size());
        for (int i = 0; i < size; ++i) {
            const std::string name = set.name + std::to_string(i);
            EXPECT_EQ(panel.choiceButton(set.group, i), find(name.c_str())) << name;
        }
        // An index one past the end, or −1, returns null.
        EXPECT_EQ(panel.choiceButton(set.group, size), nullptr) << set.name;
        EXPECT_EQ(panel.choiceButton(set.group, -1), nullptr) << set.name;
    }
    const struct {
        CheckBox box;
        const char* name;
    } boxes[] = {
        {CheckBox::DutyDM, "DutyDMCheckBox"},
        {CheckBox::Transfer, "TransferCheckBox"},
        {CheckBox::OfficeReassign, "OfficeReassignCheckBox"},
        {CheckBox::OfficeConfirm, "OfficeConfirmCheckBox"},
    };
    // Each wizard checkbox name maps to the widget with that object name.
    for (const auto& box : boxes) EXPECT_EQ(panel.checkBox(box.box), find(box.name)) << box.name;
}

}  // namespace
