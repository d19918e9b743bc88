// The Roll button, the reset, and the entry pages (College, OfficeHonors), run headless
// through the wizard.
#include <gtest/gtest.h>

#include "rules/module_state.hpp"
#include "store/store_keys.hpp"
#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;
using Lines = std::vector<std::string>;

namespace {

// Drives the headless wizard through Roll and the College page. Each test scripts dice through the
// fixture, calls roll, choose and pressContinue, then checks the creation log, the header fields,
// the store and the page the wizard lands on. The EntryCases table runs one College Continue per
// row and compares every line written after the character's own lines, so each row is a whole
// chain from the entry choice to the page where it stops. The other tests cover what Roll resets,
// which controls accept input, letters shown for large values, and the order of onChange
// notifications.
class WizardEntry : public WizardFixture {};

// resetData leaves no character, so the College placard stays hidden until a Roll; the Roll then
// writes nine lines: age, six characteristics, the title and the term.
TEST_F(WizardEntry, RollLogsTheNewCharacterAndShowsTheCollegePage) {
    wizard.resetData();
    EXPECT_FALSE(wizard.state().collegePlacardVisible) << "no step before the first Roll after a reset";

    rollCharacter({.str = 2, .dex = 12, .end = 7, .intl = 10, .edu = 11, .soc = 12});

    // Values from 10 up are logged as one letter: 10 as A, 11 as B, 12 as C. A fresh character
    // starts at age 18 in term 0, assignment 0, and a Social Standing of 12 brings the noble title
    // line.
    EXPECT_EQ(logLines(), (Lines{"Age=18", "Strength=2", "Dexterity=C", "Endurance=7", "Intelligence=A", "Education=B",
                                 "Social Standing=C", "Noble Title=Ringlord", "Term 0 Assignment 0"}));
    EXPECT_EQ(log().boldLines(), (std::set<int>{8}));
    EXPECT_EQ(header().text(HeaderField::Dex), "C");
    EXPECT_EQ(header().text(HeaderField::Age), "18");
    EXPECT_EQ(header().text(HeaderField::Term), "0");
    EXPECT_EQ(header().text(HeaderField::Nobility), "Ringlord");
    // The store keeps the plain number; only the log and the header show the letter.
    EXPECT_EQ(Module1::GetInt(session, key::kSocial), 12);
    EXPECT_EQ(wizard.page(), Page::College);
    EXPECT_TRUE(wizard.state().collegePlacardVisible);
}

TEST_F(WizardEntry, SecondRollStartsOverMidTermWithNoPendingStep) {
    rollCharacter({});
    // Sets the term flags and the duty by hand, so the second Roll has leftover term state to
    // clear.
    Module1::Term(session).promotionSkill = Module1::Term(session).transfer = true;
    Module1::Term(session).dutyAssignment = "Mission";
    // Leaves the wizard on a mid-term page, as if a step were pending.
    wizard.showPage(Page::Skill);

    rollCharacter({.soc = 10});

    // Eight lines, not nine: a Social Standing of 10 writes no title line, and nothing of the
    // first character remains.
    EXPECT_EQ(logLines().size(), 8u) << "the log holds only the second character";
    EXPECT_EQ(header().text(HeaderField::Nobility), "");
    EXPECT_EQ(wizard.page(), Page::College);
    EXPECT_FALSE(Module1::Term(session).promotionSkill || Module1::Term(session).transfer);
    EXPECT_EQ(Module1::Term(session).dutyAssignment, "");
}

// One EntryCases row: the characteristics rolled, the College choice, the dice scripted after the
// roll in the order they are used, and the lines and page expected after one Continue.
struct EntryCase {
    const char* name;
    Characteristics character;
    int choice;  // 0 College, 1 Enlistment
    std::vector<Roll> rolls;
    Lines lines;
    Page page;
};

// Lets gtest name a row by its name alone in failure messages.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryCases : public WizardFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCases, ContinueOnTheCollegePage) {
    const EntryCase& c = GetParam();
    // rolled is the log length after the character's own lines, so linesFrom(rolled) holds only
    // what Continue wrote.
    const size_t rolled = rollCharacter(c.character);
    script(c.rolls);
    wizard.choose(ChoiceGroup::College, c.choice);
    wizard.pressContinue();

    EXPECT_EQ(linesFrom(rolled), c.lines);
    EXPECT_EQ(wizard.page(), c.page);
    // Every scripted roll must be used, so a chain that rolls fewer dice than the row lists fails
    // here.
    EXPECT_EQ(dice.remaining(), 0u);
}

// Lines shared by three rows whose chain starts the first term in the Communications Office; they
// are spliced between the entry lines and the first year's lines.
const Lines kCommunicationsStart{"Assigned to Communications Office", "Assigned to initial training", "Pilot +1"};

// A row ends either on Final, with kFatalYear closing the chain by a death, or on a page waiting
// for the player: OfficeHonors for an honours graduate, or College again when the draft sends the
// character elsewhere. The failed college year counts as the first assignment, so that row's term
// begins at Assignment 2 and age 19.
INSTANTIATE_TEST_SUITE_P(
    Wizard, EntryCases,
    ::testing::Values(
        EntryCase{"EnlistedWithIntelligenceAndStrength",
                  {.str = 8, .intl = 6},
                  1,
                  std::vector<Roll>{T(4), T(11)} + kFatalYear,
                  Lines{"Successfully enlisted in Zelvars", "Term 1 Assignment 1", "Assigned to Exploration Office",
                        "Assigned to initial training", "Pilot +1", "Age=19", "Term 1 Assignment 2"} +
                      kFatalYearLines,
                  Page::Final},
        EntryCase{"DeniedAdmissionThenEnlisted",
                  {.edu = 8},
                  0,
                  std::vector<Roll>{T(8), T(6), T(7)} + kFatalYear,
                  Lines{"Denied admission to College", "Successfully enlisted in Zelvars", "Term 1 Assignment 1"} +
                      kCommunicationsStart + Lines{"Age=19", "Term 1 Assignment 2"} + kFatalYearLines,
                  Page::Final},
        EntryCase{"FailedCollegeYearCountsAsTheFirst",
                  {.edu = 9},
                  0,
                  std::vector<Roll>{T(7), T(6), T(6), T(7)} + kFatalYear,
                  Lines{"Admitted to College", "Failed to graduate from College", "Age=19",
                        "Successfully enlisted in Zelvars", "Term 1 Assignment 2"} +
                      kCommunicationsStart + Lines{"Age=20", "Term 1 Assignment 3"} + kFatalYearLines,
                  Page::Final},
        EntryCase{"GraduateWithoutHonoursGetsABureaucracyOffice",
                  {.intl = 8, .edu = 9},
                  0,
                  std::vector<Roll>{T(7), T(5), T(8), D(4), T(7)} + kFatalYear,
                  Lines{"Admitted to College", "Graduated from College", "Edu +2", "Age=22",
                        "Automatically enlisted in Zelvars", "Promoted to Survey Aide", "Term 1 Assignment 1",
                        "Assigned to Operations Office", "Assigned to initial training", "Leader +1", "Age=23",
                        "Term 1 Assignment 2"} +
                      kFatalYearLines,
                  Page::Final},
        EntryCase{"HonoursGraduateChoosesAnOffice",
                  {.intl = 9, .edu = 10},
                  0,
                  {T(7), T(5), T(9), D(1)},
                  {"Admitted to College", "Graduated from College with honors", "Edu +1", "Age=22",
                   "Automatically enlisted in Zelvars", "Promoted to Clerk-Adjunct", "Term 1 Assignment 1"},
                  Page::OfficeHonors},
        EntryCase{"DraftedAfterAFailedEnlistment",
                  {.intl = 5},
                  1,
                  std::vector<Roll>{T(6), D(4), T(7)} + kFatalYear,
                  Lines{"Failed enlistment attempt", "Drafted into Zelvars", "Term 1 Assignment 1"} +
                      kCommunicationsStart + Lines{"Age=19", "Term 1 Assignment 2"} + kFatalYearLines,
                  Page::Final},
        EntryCase{"DraftedElsewhere",
                  {.intl = 5},
                  1,
                  {T(6), D(3)},
                  {"Failed enlistment attempt", "Press Roll to start over"},
                  Page::College}),
    [](const auto& info) { return std::string(info.param.name); });

// With a draft die of 5 the test expects the page left blank: no placard, no choice group and no
// Continue until the next Roll.
TEST_F(WizardEntry, DraftedElsewhereLeavesTheCollegePageBlankUntilTheNextRoll) {
    rollCharacter({.intl = 5});
    script({T(6), D(5)});
    wizard.choose(ChoiceGroup::College, 1);
    wizard.pressContinue();

    EXPECT_FALSE(wizard.state().collegePlacardVisible);
    EXPECT_FALSE(wizard.continueEnabled());
    EXPECT_FALSE(wizard.choiceGroupShowing());
    // Counts the lines, so the second press can be shown to write nothing.
    const size_t lines = logLines().size();
    wizard.pressContinue();
    EXPECT_EQ(logLines().size(), lines) << "a hidden Continue cannot be pressed";

    // The next Roll brings the placard back but not the earlier selection, so Continue stays off
    // until a new choice.
    rollCharacter({});
    EXPECT_TRUE(wizard.state().collegePlacardVisible);
    EXPECT_FALSE(wizard.continueEnabled()) << "the choice made for the last character is not carried over";
    EXPECT_EQ(wizard.state().college.selected, kNoButton);
}

// Dirties every choice set, Continue flag and check box through restoreState, then expects one
// Roll to bring them all back to a default WizardState.
TEST_F(WizardEntry, RollPutsEveryPagesChoicesBackToTheirStateAtStart) {
    rollCharacter({});
    WizardState chosen = wizard.state();
    chosen.page = Page::Reenlist;
    for (ChoiceSet* set : {&chosen.college, &chosen.officeHonors, &chosen.skill, &chosen.reenlist, &chosen.muster})
        set->selected = 1;
    // Also changes the muster options, which Roll must return to their defaults.
    chosen.muster.enabled = {true, false};
    chosen.collegeContinueEnabled = chosen.officeHonorsContinueEnabled = chosen.skillContinueEnabled =
        chosen.reenlistContinueEnabled = chosen.musterContinueEnabled = true;
    chosen.dutyDMChecked = chosen.transferChecked = chosen.officeReassignChecked = chosen.officeConfirmChecked = true;
    wizard.restoreState(chosen);

    rollCharacter({});
    WizardState expected;
    expected.college.enabled = {true, true};  // Roll enables Page::College's choices
    const WizardState& s = wizard.state();
    EXPECT_EQ(s.college, expected.college);
    EXPECT_EQ(s.officeHonors, expected.officeHonors);
    EXPECT_EQ(s.skill, expected.skill);
    EXPECT_EQ(s.reenlist, expected.reenlist) << "no \"Muster Out\" left selected";
    EXPECT_EQ(s.muster, expected.muster);
    for (bool enabled : {s.collegeContinueEnabled, s.officeHonorsContinueEnabled, s.skillContinueEnabled,
                         s.reenlistContinueEnabled, s.musterContinueEnabled})
        EXPECT_FALSE(enabled);
    for (bool checked : {s.dutyDMChecked, s.transferChecked, s.officeReassignChecked, s.officeConfirmChecked})
        EXPECT_FALSE(checked) << "no box ticked for the last character stays ticked";
}

// With Intelligence 8 and Education 12, the college chain lifts Education to 16, past what one
// letter can show; the store keeps 16 and the header still shows F.
TEST_F(WizardEntry, EducationPastFifteenIsStoredAndShownAsF) {
    rollCharacter({.intl = 8, .edu = 12});
    script({T(7), T(5), T(9), D(6)});
    wizard.choose(ChoiceGroup::College, 0);
    wizard.pressContinue();

    EXPECT_EQ(Module1::GetInt(session, key::kEducation), 16);
    EXPECT_EQ(header().text(HeaderField::Edu), "F");
}

// An honours graduate stops on OfficeHonors with Continue off. Choosing option 3 picks Technical
// Services, which the log, header and store all take, and the first-term flag is cleared once the
// office's training is logged.
TEST_F(WizardEntry, HonoursGraduateTrainsInTheChosenOfficeAndRollsTheDutyOnDutyDM) {
    rollCharacter({.intl = 9, .edu = 10});
    script({T(7), T(5), T(9), D(1)});
    wizard.choose(ChoiceGroup::College, 0);
    wizard.pressContinue();
    ASSERT_EQ(wizard.page(), Page::OfficeHonors);
    EXPECT_FALSE(wizard.continueEnabled()) << "until an office is chosen";
    EXPECT_TRUE(Module1::Term(session).firstTerm);

    const size_t before = logLines().size();
    wizard.choose(ChoiceGroup::OfficeHonors, 3);
    wizard.pressContinue();

    EXPECT_EQ(linesFrom(before), (Lines{"Selected Technical Services Office", "Assigned to initial training",
                                        "Computer +1", "Age=23", "Term 1 Assignment 2"}));
    // An administrator's next duty waits on DutyDM instead of being rolled at once.
    EXPECT_EQ(wizard.page(), Page::DutyDM);
    EXPECT_EQ(header().text(HeaderField::Office), "Technical Services");
    EXPECT_EQ(Module1::GetStr(session, key::kOffice), "Technical Services");
    EXPECT_EQ(header().text(HeaderField::Rank), "Clerk-Adjunct");
    EXPECT_FALSE(Module1::Term(session).firstTerm);
    EXPECT_TRUE(Module1::GetBool(session, key::kHonors) && Module1::GetBool(session, key::kCollege) &&
                Module1::GetBool(session, key::kAdministrator));
}

// Input for controls off the showing page is dropped, and so is a College index other than the
// enabled 0 and 1.
TEST_F(WizardEntry, OnlyTheControlsOfThePageShowingAndEnabledAct) {
    rollCharacter({});
    EXPECT_FALSE(wizard.continueEnabled()) << "Continue waits for a choice";
    wizard.choose(ChoiceGroup::Reenlist, 0);
    wizard.setChecked(CheckBox::Transfer, true);
    EXPECT_EQ(wizard.state().reenlist.selected, -1);
    EXPECT_FALSE(wizard.state().transferChecked);
    wizard.choose(ChoiceGroup::College, 2);
    EXPECT_EQ(wizard.state().college.selected, -1);
    EXPECT_EQ(wizard.choiceGroupShowing(), ChoiceGroup::College);
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::College), (std::vector<int>{0, 1}));
    EXPECT_FALSE(wizard.checkBoxShowing());
}

// Without a Roll nothing happens, even with dice scripted and both College buttons pressed. No
// selection sticks and no line is logged.
TEST_F(WizardEntry, NoStepRunsBeforeTheFirstRoll) {
    // A fresh wizard on a clean store: every characteristic 0.
    script(std::vector<Roll>{T(7), T(4)} + kFatalYear);
    // The group shows but offers no enabled choice, which is why both choose calls are ignored.
    EXPECT_EQ(wizard.choiceGroupShowing(), ChoiceGroup::College);
    EXPECT_TRUE(wizard.enabledChoices(ChoiceGroup::College).empty());
    for (int button : {kCollegeButton, kEnlistmentButton}) {
        wizard.choose(ChoiceGroup::College, button);
        wizard.pressContinue();
    }

    EXPECT_EQ(wizard.state().college.selected, kNoButton);
    EXPECT_FALSE(wizard.continueEnabled());
    EXPECT_TRUE(logLines().empty()) << "no college year or enlistment for a character nobody rolled";
    EXPECT_EQ(wizard.page(), Page::College);
}

// The lambda records a page only when it differs from the last one, so repeated notifications on
// one page count once.
TEST_F(WizardEntry, OnChangeFollowsEveryPageOfAChain) {
    std::vector<Page> pages;
    wizard.onChange = [&] {
        if (pages.empty() || pages.back() != wizard.page()) pages.push_back(wizard.page());
    };
    rollCharacter({.intl = 5});
    // Drops the pages reported during the Roll itself.
    pages.clear();
    script(std::vector<Roll>{T(6), D(4), T(7)} + kFatalYear);
    wizard.choose(ChoiceGroup::College, 1);
    wizard.pressContinue();

    // One Continue passes through AutoDuty and Events before Final, and onChange sees each of
    // them.
    EXPECT_EQ(pages, (std::vector<Page>{Page::College, Page::AutoDuty, Page::Events, Page::Final}));
}

}  // namespace
