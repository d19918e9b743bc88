// The years of a term: Page::AutoDuty, Transfer, Events and Skill run headless through the wizard,
// from whole first terms down to single years set up in the store.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/module_state.hpp"
#include "store/store_keys.hpp"
#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;
using Lines = std::vector<std::string>;

namespace {

// Adds one helper on top of the shared wizard fixture, so each test can start from a character
// just placed in an office and measure the log from there.
class WizardTerm : public WizardFixture {
protected:
    // Enlists a plain character (all 7s) in the office the roll gives.
    size_t enlist(int officeRoll) {
        // The default attributes; the comment above says they are all 7s.
        rollCharacter({});
        // Two dice are queued for the college choice below, and the second of them picks the
        // office: the later tests pass 7 for one office and 4 for Survey.
        script({T(6), T(officeRoll)});
        wizard.choose(ChoiceGroup::College, 1);
        // The size is taken after the choice, yet the first test's lines still begin with
        // "Successfully enlisted in Zelvars", so that line is written only by the next Continue.
        const size_t before = logLines().size();
        return before;
    }
};

TEST_F(WizardTerm, FieldTermWithoutEventsRunsInOneContinue) {
    const size_t before = enlist(7);
    // These are exactly the dice the whole term needs: the check on dice.remaining() below fails
    // if any are left over.
    script({T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    // One press runs all four years, because no year stops on a page that waits for the player.
    wizard.pressContinue();

    EXPECT_EQ(linesFrom(before),
              (Lines{"Successfully enlisted in Zelvars", "Term 1 Assignment 1", "Assigned to Communications Office",
                     "Assigned to initial training", "Pilot +1", "Age=19", "Term 1 Assignment 2", "Assigned to Routine",
                     "Age=20", "Term 1 Assignment 3", "Assigned to Routine", "Age=21", "Term 1 Assignment 4",
                     "Assigned to Routine", "Age=22"}));
    EXPECT_EQ(wizard.page(), Page::Reenlist);
    // When the term ends, both reenlistment answers are offered.
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Reenlist), (std::vector<int>{0, 1}));
    EXPECT_EQ(dice.remaining(), 0u);
    EXPECT_EQ(Module1::GetInt(session, key::kAge), 22);
    EXPECT_EQ(header().text(HeaderField::Term), "1");
    // The duty is cleared when the term ends, so the next term cannot inherit the last year's
    // duty.
    EXPECT_EQ(Module1::Term(session).dutyAssignment, "") << "every year rolls its own duty";
}

TEST_F(WizardTerm, TransferOfferedDeclinedThenCarriedOutWithoutAskingAgain) {
    const size_t before = enlist(7);
    // A 12 on the first year's roll offers a transfer, and the wizard stops on Page::Transfer
    // before any duty is logged.
    script({T(12)});
    wizard.pressContinue();
    ASSERT_EQ(wizard.page(), Page::Transfer);
    EXPECT_TRUE(Module1::Term(session).transfer);
    EXPECT_EQ(wizard.checkBoxShowing(), CheckBox::Transfer);

    // Declined: a new duty at once; the next "Transfer" moves the character.
    script({T(6), T(8), T(5)});                     // Routine, survived, no skill
    script({T(12), T(9), T(7), T(8), T(5), T(5)});  // transfer, Administration, Routine
    script({T(6), T(8), T(5), T(5)});               // the fourth year
    // Clearing the box declines the offer, and this one press then runs the rest of the term.
    wizard.setChecked(CheckBox::Transfer, false);
    wizard.pressContinue();

    // The offset skips the enlistment and the years before the offer, so only the years after it
    // are compared.
    EXPECT_EQ(linesFrom(before + 7),
              (Lines{"Assigned to Routine", "Age=20", "Term 1 Assignment 3", "Transferred to Administration Office",
                     "Promoted to Survey Aide", "Assigned to Routine", "Age=21", "Term 1 Assignment 4",
                     "Assigned to Routine", "Age=22"}));
    EXPECT_EQ(wizard.page(), Page::Reenlist);
    EXPECT_EQ(dice.remaining(), 0u);
    // Once the transfer is carried out the flag is cleared, and the fourth year asks nothing.
    EXPECT_FALSE(Module1::Term(session).transfer);
    // A move to Administration sets the bureaucracy flag, which later selects the Bureaucracy
    // skill tables.
    EXPECT_TRUE(Module1::GetBool(session, key::kBureaucracy));
    EXPECT_EQ(Module1::GetStr(session, key::kOffice), "Administration");
    EXPECT_EQ(header().text(HeaderField::Office), "Administration");
    EXPECT_EQ(header().text(HeaderField::Rank), "Survey Aide");
}

TEST_F(WizardTerm, AcceptedTransferSetsTheRankToTheTerm) {
    // The arguments are office, term and year: here term 2, year 1.
    setCareer("Survey", 2, 1);
    script({T(12)});
    const size_t before = enterPage(Page::AutoDuty);
    ASSERT_EQ(wizard.page(), Page::Transfer);
    EXPECT_EQ(linesFrom(before), Lines{}) << "the offer itself is not logged";

    // After accepting, three dice take the character through the transfer, a War Mission and
    // death, so the career ends within the same press.
    script(std::vector<Roll>{T(10), T(2), T(2)});
    wizard.setChecked(CheckBox::Transfer, true);
    wizard.pressContinue();

    EXPECT_EQ(linesFrom(before),
              (Lines{"Transferred to Administration Office", "Promoted to Junior Surveyor", "Assigned to War Mission",
                     "Character suffered death", "Press Roll to start over"}));
    // Rank 2 matches term 2: the transfer sets the rank to the term number.
    EXPECT_EQ(Module1::GetInt(session, key::kRank), 2);
    EXPECT_TRUE(wizard.state().transferChecked) << "the checkbox keeps its state";
}

// One year on Page::Events, set up in the store: the fourth of term 1, so that the
// chain ends on the reenlistment page after it.
struct YearCase {
    // Gives the gtest case its name and is all that PrintTo prints.
    const char* name;
    const char* office;
    const char* duty;
    bool bureaucracy;
    bool administrator;
    // Copied into the term's promoted flag. When it is already set, no promotion is rolled again
    // this term.
    bool promotedThisTerm;
    int rank;
    // Exactly the dice the year uses; the test checks that none are left.
    std::vector<Roll> rolls;
    // The log expected from entering Page::Events until the chain stops.
    Lines lines;
    // The page where the chain stops: Final after death, Skill when a table must be chosen, and
    // Reenlist otherwise.
    Page page;
};

// Makes gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const YearCase& c, std::ostream* os) { *os << c.name; }

class YearCases : public WizardFixture, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearCases, EventsOfTheYear) {
    const YearCase& c = GetParam();
    // Term 1, year 4, so a year that survives to its end finishes the term.
    setCareer(c.office, 1, 4, c.bureaucracy, c.administrator, c.rank);
    Module1::Term(session).dutyAssignment = c.duty;
    Module1::Term(session).promoted = c.promotedThisTerm;
    script(c.rolls);
    // Returns the log size before the page is entered, so only this year's lines are compared.
    const size_t before = enterPage(Page::Events);

    EXPECT_EQ(linesFrom(before), c.lines);
    EXPECT_EQ(wizard.page(), c.page);
    EXPECT_EQ(dice.remaining(), 0u);
    // Only a finished term resets its state. A case that stops on Skill or Final leaves it as it
    // was.
    if (c.page == Page::Reenlist) {
        EXPECT_FALSE(Module1::Term(session).promoted) << "the term is over";
        EXPECT_EQ(Module1::Term(session).dutyAssignment, "");
    }
}

// The two administrator cases differ only in the promoted flag. When it is clear,
// T(8),T(8),D(3),T(2) give a promotion, Computer +1 and Age=21. When it is set, just T(8),T(2) are
// used and only Age=21 is logged.
INSTANTIATE_TEST_SUITE_P(
    Wizard, YearCases,
    ::testing::Values(
        YearCase{"Killed",
                 "Survey",
                 "Mission",
                 false,
                 false,
                 false,
                 0,
                 {T(2)},
                 {"Character suffered death", "Press Roll to start over"},
                 Page::Final},
        YearCase{"InjuredAndTheTermGoesOn",
                 "Survey",
                 "Routine",
                 false,
                 false,
                 false,
                 0,
                 {T(3), T(2)},
                 {"Character injured", "Age=21"},
                 Page::Reenlist},
        YearCase{"AdministratorPromotedWithAnAdminRankSkill",
                 "Administration",
                 "Routine",
                 true,
                 true,
                 false,
                 2,
                 {T(8), T(8), D(3), T(2)},
                 {"Promoted to Assessor", "Computer +1", "Age=21"},
                 Page::Reenlist},
        YearCase{"AdministratorNotPromotedTwiceInATerm",
                 "Administration",
                 "Routine",
                 true,
                 true,
                 true,
                 2,
                 {T(8), T(2)},
                 {"Age=21"},
                 Page::Reenlist},
        YearCase{"NoPromotionAtRankNine",
                 "Operations",
                 "Routine",
                 true,
                 false,
                 false,
                 9,
                 {T(8), T(12), T(2)},
                 {"Age=21"},
                 Page::Reenlist},
        YearCase{"OrdinaryPromotionAsksForItsSkill",
                 "Operations",
                 "Routine",
                 true,
                 false,
                 false,
                 1,
                 {T(8), T(8)},
                 {"Promoted to Junior Surveyor"},
                 Page::Skill},
        YearCase{"WarMissionSkillThroughThePicker",
                 "Survey",
                 "War Mission",
                 false,
                 false,
                 false,
                 0,
                 {T(8), D(2), T(2)},
                 {"Gauss Rifle +1", "Age=21"},
                 Page::Reenlist},
        YearCase{"VehicleIsAPlainSkillOnTheMissionTable",
                 "Survey",
                 "Special Mission",
                 false,
                 false,
                 false,
                 0,
                 {T(8), D(4), T(2)},
                 {"Vehicle +1", "Age=21"},
                 Page::Reenlist},
        YearCase{
            "SkillResultShowsTheSkillPage", "Survey", "Routine", false, false, false, 0, {T(8), T(8)}, {}, Page::Skill},
        YearCase{"TrainingYearGoesToSchool",
                 "Survey",
                 "Training",
                 false,
                 false,
                 false,
                 0,
                 {T(8), D(1), D(1)},
                 {"Assigned to Field Training School", "Survival +1", "Age=21"},
                 Page::Reenlist}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTerm, TrainingYearsAdministratorSchoolMakesAnAdministrator) {
    // 4 places the character in Survey.
    const size_t before = enlist(4);  // Survey
    // A 3 gives a Training year, and D(6) picks the Administrator school from the school table.
    script({T(3), T(8), D(6)});       // Training, survived, the Administrator school
    wizard.pressContinue();

    EXPECT_EQ(linesFrom(before + 7),
              (Lines{"Assigned to Training", "Assigned to Administrator School", "Promoted to Clerk-Adjunct",
                     "Administration +1", "Age=20", "Term 1 Assignment 3"}));
    // Becoming an administrator changes how later years start: the next duty waits on Page::DutyDM
    // instead of running on.
    EXPECT_EQ(wizard.page(), Page::DutyDM) << "from now on the duty is rolled on Page::DutyDM";
    EXPECT_TRUE(Module1::GetBool(session, key::kAdministrator));
    EXPECT_EQ(Module1::GetInt(session, key::kRank), 1);
    EXPECT_EQ(Module1::SkillLevel(session, "Administration"), 1);
    // The school is recorded as the term's one assignment row.
    ASSERT_EQ(store::assignmentRows(session).size(), 1u);
    EXPECT_EQ(store::assignmentRows(session)[0].name, "Administrator School");
}

TEST_F(WizardTerm, SchoolsGenericSkillGoesThroughThePicker) {
    std::string asked;
    std::vector<std::string> offered;
    // Records what the picker is asked and offered, then answers Hovercraft in place of the
    // generic Vehicle.
    choices().onSkill = [&](const std::string& generic, const std::vector<std::string>& skills) {
        asked = generic;
        offered = skills;
        return std::string("Hovercraft");
    };
    const size_t before = enlist(4);
    script({T(3), T(8), D(1), D(2)});  // Training, survived, Field Training, Vehicle
    // A fatal year ends the career, so the press stops with no dice left over.
    script(kFatalYear);
    wizard.pressContinue();

    EXPECT_EQ(asked, "Vehicle");
    EXPECT_EQ(offered.front(), "Grav Vehicle");
    EXPECT_EQ(linesFrom(before + 7), (Lines{"Assigned to Training", "Assigned to Field Training School",
                                            "Hovercraft +1", "Age=20", "Term 1 Assignment 3"} +
                                      kFatalYearLines));
    EXPECT_EQ(Module1::SkillLevel(session, "Hovercraft"), 1);
    // The row keeps the school's short name, even though the log says "Field Training School".
    EXPECT_EQ(store::assignmentRows(session)[0].name, "Field Training");
}

TEST_F(WizardTerm, OrdinaryBureaucratTakesThePromotionSkillBeforeTheYearsSkill) {
    // Attributes high enough that the scripted college rolls lead to graduation.
    rollCharacter({.intl = 8, .edu = 9});
    script({T(7), T(5), T(8), D(4), T(7)});  // graduated, Operations
    script({T(9), T(8), T(7)});              // Mission, survived, promoted
    // Option 0 goes to college, whereas enlist() takes option 1.
    wizard.choose(ChoiceGroup::College, 0);
    wizard.pressContinue();
    ASSERT_EQ(wizard.page(), Page::Skill);
    EXPECT_EQ(wizard.state().skillHeading, "Select Promotion Skill Table");
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Skill), (std::vector<int>{0, 4}))
        << "no Bureaucracy table for a promotion's skill";
    EXPECT_FALSE(wizard.continueEnabled()) << "no table chosen yet";

    size_t before = logLines().size();
    // D(6) gives Astrogation on table 4, and then T(8) succeeds on the year's skill roll, which
    // sends the page back to Skill.
    script({D(6), T(8)});  // Astrogation; then the year's skill roll succeeds
    wizard.choose(ChoiceGroup::Skill, 4);
    wizard.pressContinue();
    EXPECT_EQ(linesFrom(before), (Lines{"Astrogation +1"}));
    ASSERT_EQ(wizard.page(), Page::Skill);
    EXPECT_EQ(wizard.state().skillHeading, "Select Skill Table");
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Skill), (std::vector<int>{0, 2, 4}));
    // Table 4 stays chosen from the promotion step and is still enabled, so Continue can be
    // pressed at once.
    EXPECT_TRUE(wizard.continueEnabled()) << "Office Skills is still chosen";

    before = logLines().size();
    script(std::vector<Roll>{D(5)} + kFatalYear);
    wizard.choose(ChoiceGroup::Skill, 2);
    wizard.pressContinue();
    EXPECT_EQ(linesFrom(before), (Lines{"Computer +1", "Age=24", "Term 1 Assignment 3"} + kFatalYearLines));
    EXPECT_EQ(header().text(HeaderField::Rank), "Junior Surveyor");
    EXPECT_EQ(dice.remaining(), 0u);
}

// Page::Skill's set-up for an office, administrator rank and promotion skill.
struct SkillPageCase {
    const char* name;
    const char* office;
    bool administrator;
    bool promotionSkill;
    std::vector<int> enabled;
    const char* heading;
    // Text showing when the office's own table applies. It is expected even when the office is
    // unknown.
    const char* condition;
    // The expected first entry of the column; an empty string means the column itself must be
    // empty.
    const char* firstEntry;
};

void PrintTo(const SkillPageCase& c, std::ostream* os) { *os << c.name; }

class SkillPageCases : public WizardFixture, public ::testing::WithParamInterface<SkillPageCase> {};

TEST_P(SkillPageCases, SetUp) {
    const SkillPageCase& c = GetParam();
    // Term 1, year 2, bureaucracy on, rank 1, with the office and administrator flag taken from
    // the case.
    setCareer(c.office, 1, 2, true, c.administrator, 1);
    Module1::Term(session).promotionSkill = c.promotionSkill;
    enterPage(Page::Skill);
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Skill), c.enabled);
    EXPECT_EQ(wizard.state().skillHeading, c.heading);
    EXPECT_EQ(wizard.state().officeSkillCondition, c.condition);
    // One entry a line, each after a line break, so the first line is empty.
    const std::string column = wizard.state().officeSkillColumn;
    // Tests for a non-empty C string.
    if (*c.firstEntry) {
        // rfind from position 0 is a starts-with test: the column must begin with a line break,
        // the first entry and another break.
        EXPECT_EQ(column.rfind(std::string("\n") + c.firstEntry + "\n", 0), 0u) << column;
        // Ten breaks, one before each entry, so the table has ten entries.
        EXPECT_EQ(std::count(column.begin(), column.end(), '\n'), 10);
    } else {
        EXPECT_EQ(column, "");
    }
}

// Read across the cases: table 1 comes with Survey and Exploration, 2 with Operations, 3 with an
// administrator, and only 0 and 4 with a promotion skill.
INSTANTIATE_TEST_SUITE_P(
    Wizard, SkillPageCases,
    ::testing::Values(
        SkillPageCase{"Survey", "Survey", false, false, {0, 1, 4}, "Select Skill Table", "if terms 3+", "+1 End"},
        SkillPageCase{"ExplorationAdministrator",
                      "Exploration",
                      true,
                      false,
                      {0, 1, 3, 4},
                      "Select Skill Table",
                      "if terms 3+",
                      "+1 Str"},
        SkillPageCase{
            "Operations", "Operations", false, false, {0, 2, 4}, "Select Skill Table", "if rank O1+", "+1 End"},
        SkillPageCase{"TechnicalServicesPromotion",
                      "Technical Services",
                      false,
                      true,
                      {0, 4},
                      "Select Promotion Skill Table",
                      "if Edu 9+",
                      "+1 Int"},
        SkillPageCase{"UnknownOfficeKeepsTheCondition",
                      "Nowhere",
                      true,
                      false,
                      {0, 3, 4},
                      "Select Skill Table",
                      "if rank O1+",
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTerm, SkillPageClearsADisabledTableAndWaitsForANewChoice) {
    setCareer("Survey", 1, 2);
    enterPage(Page::Skill);
    // Table 1 is enabled for Survey, so the choice is kept.
    wizard.choose(ChoiceGroup::Skill, 1);
    ASSERT_EQ(wizard.state().skill.selected, 1);

    // Table 1 is disabled for Operations, which offers 0, 2 and 4.
    setCareer("Operations", 1, 2, true);
    enterPage(Page::Skill);
    // Entering the page drops a choice that is no longer allowed, so Continue stays off until a
    // new one is made.
    EXPECT_EQ(wizard.state().skill.selected, -1);
    EXPECT_FALSE(wizard.continueEnabled());
    wizard.pressContinue();
    // A press with nothing chosen consumes no dice.
    EXPECT_EQ(dice.rolled(), 0) << "nothing is rolled without a table";
    wizard.choose(ChoiceGroup::Skill, 1);
    EXPECT_EQ(wizard.state().skill.selected, -1) << "a disabled table cannot be chosen";
}

TEST_F(WizardTerm, OfficeSkillsRollOnTheOfficesOwnTable) {
    setCareer("Survey", 1, 2);
    enterPage(Page::Skill);
    // Table 4 is the office's own table; for Survey, D(4) on it gives Cartography.
    wizard.choose(ChoiceGroup::Skill, 4);
    script(std::vector<Roll>{D(4)} + kFatalYear);
    const size_t before = logLines().size();
    wizard.pressContinue();
    // After the skill, the year ends and the queued fatal year runs in the same press.
    EXPECT_EQ(linesFrom(before), (Lines{"Cartography +1", "Age=21", "Term 1 Assignment 3"} + kFatalYearLines));
}

}  // namespace
