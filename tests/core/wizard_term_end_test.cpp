// Between years and terms: the administrator's duty option (Page::DutyDM), the
// end of a term (Page::Reenlist) and the office reassignment
// (Page::OfficeReassign and Page::OfficeConfirm).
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

// Covers the pages between years and terms. Each test saves a career with setCareer and enters a
// page with enterPage, then sets check boxes or choices, scripts dice and presses Continue. Four
// tables drive it: DutyCases for the duty roll with and without the box, TermEndCases for
// Page::Reenlist on entry, ReenlistCases for its Continue, and ReassignCases for the two
// reassignment pages. The checks are the lines logged after entry, the page reached, the stored
// office and term, and that every scripted roll was used.
class WizardTermEnd : public WizardFixture {};

// Page::DutyDM for an administrator in Operations; each duty is followed by rolls
// that end the year quickly (a fatal one, or a training year at school).
struct DutyCase {
    const char* name;
    bool checked;
    // The two-dice total for the duty, before any change from the box.
    int roll;
    // Rolls after the duty roll, enough to close the year.
    std::vector<Roll> rest;
    // The duty expected in the first line logged after Continue.
    const char* duty;
};

void PrintTo(const DutyCase& c, std::ostream* os) { *os << c.name; }

class DutyCases : public WizardFixture, public ::testing::WithParamInterface<DutyCase> {};

TEST_P(DutyCases, RollWithTheOption) {
    const DutyCase& c = GetParam();
    // An administrator in Operations with the bureaucracy flag, so DutyDM shows its check box with
    // Continue already on.
    setCareer("Operations", 1, 4, true, true, 1);
    enterPage(Page::DutyDM);
    EXPECT_EQ(wizard.checkBoxShowing(), CheckBox::DutyDM);
    EXPECT_TRUE(wizard.continueEnabled());
    wizard.setChecked(CheckBox::DutyDM, c.checked);
    script(std::vector<Roll>{T(c.roll)} + c.rest);
    const size_t before = logLines().size();
    wizard.pressContinue();
    ASSERT_FALSE(linesFrom(before).empty());
    EXPECT_EQ(linesFrom(before).front(), std::string("Assigned to ") + c.duty);
    EXPECT_EQ(dice.remaining(), 0u);
}

// One two-dice 2 after the duty is enough to close the year, so the dice run out as required.
const std::vector<Roll> kKilled{T(2)};
// Survived with an injury, no promotion, the Ship school with two skills.
const std::vector<Roll> kSchoolYear{T(2), T(2), D(1), D(2), D(3)};

// With the box ticked, a 10 lands on the same duty as a 12, and a natural 2 still gives War
// Mission; unticked, the plain total picks the duty.
INSTANTIATE_TEST_SUITE_P(Wizard, DutyCases,
                         ::testing::Values(DutyCase{"NaturalTwoStaysTwo", true, 2, kKilled, "War Mission"},
                                           DutyCase{"ThreeBecomesFive", true, 3, kSchoolYear, "Training"},
                                           DutyCase{"TenIsCappedAtTwelve", true, 10, kKilled, "Special Mission"},
                                           DutyCase{"TwelveStaysTwelve", true, 12, kKilled, "Special Mission"},
                                           DutyCase{"UncheckedIsThePlainTable", false, 8, kKilled, "Base"},
                                           DutyCase{"UncheckedThree", false, 3, kSchoolYear, "Training"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Page::Reenlist's set-up at the end of a term.
struct TermEndCase {
    const char* name;
    int term;
    bool bureaucracy;
    bool administrator;
    int rank;
    Lines lines;
    Page page;
    // Whether option 0, reenlisting, is enabled after the page is entered.
    bool reenlistmentOffered;
};

void PrintTo(const TermEndCase& c, std::ostream* os) { *os << c.name; }

class TermEndCases : public WizardFixture, public ::testing::WithParamInterface<TermEndCase> {};

TEST_P(TermEndCases, SetUp) {
    const TermEndCase& c = GetParam();
    setCareer("Administration", c.term, 4, c.bureaucracy, c.administrator, c.rank);
    const size_t before = enterPage(Page::Reenlist);
    EXPECT_EQ(linesFrom(before), c.lines);
    EXPECT_EQ(wizard.page(), c.page);
    EXPECT_EQ(wizard.state().reenlist.isEnabled(0), c.reenlistmentOffered);
}

// A bureaucrat stays only with a rank at least equal to the term: rank 3 in term 3 stays, rank 2
// is mustered out. An administrator stays at any rank. Term 7 offers no reenlistment, and term 8
// goes to Muster for age.
INSTANTIATE_TEST_SUITE_P(
    Wizard, TermEndCases,
    ::testing::Values(
        TermEndCase{"FieldServiceReenlists", 3, false, false, 0, {}, Page::Reenlist, true},
        TermEndCase{"BureaucratRankedAsTheTerm", 3, true, false, 3, {}, Page::Reenlist, true},
        TermEndCase{"BureaucratBelowTheTerm", 3, true, false, 2, {"Mustered out due to low rank"}, Page::Muster, true},
        TermEndCase{"AdministratorOfAnyRank", 3, true, true, 1, {}, Page::Reenlist, true},
        TermEndCase{"TermSevenOnlyMustersOut", 7, false, false, 0, {}, Page::Reenlist, false},
        TermEndCase{"TermEightMustersOutForAge", 8, false, false, 0, {"Mustered out due to age"}, Page::Muster, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A selection made in term 6 is cleared on entering the page for term 7, which leaves only option
// 1 enabled.
TEST_F(WizardTermEnd, TermSevenDeselectsReenlistmentAndTermSixOffersItAgain) {
    setCareer("Survey", 6, 4);
    enterPage(Page::Reenlist);
    wizard.choose(ChoiceGroup::Reenlist, 0);
    setCareer("Survey", 7, 4);
    enterPage(Page::Reenlist);
    EXPECT_EQ(wizard.state().reenlist.selected, -1);
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Reenlist), (std::vector<int>{1}));
    EXPECT_TRUE(wizard.continueEnabled()) << "once enabled, Continue stays enabled";

    // Continue with nothing selected is the muster-out roll.
    script({T(11)});
    const size_t before = logLines().size();
    wizard.pressContinue();
    EXPECT_EQ(linesFrom(before), (Lines{"Mustering out of service"}));
    EXPECT_EQ(wizard.page(), Page::Muster);

    // Term 6 offers both options again.
    setCareer("Survey", 6, 4);
    enterPage(Page::Reenlist);
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Reenlist), (std::vector<int>{0, 1}));
}

// Page::Reenlist's Continue.
struct ReenlistCase {
    const char* name;
    int choice;
    int roll;
    Lines lines;
    Page page;
    int term;
};

void PrintTo(const ReenlistCase& c, std::ostream* os) { *os << c.name; }

class ReenlistCases : public WizardFixture, public ::testing::WithParamInterface<ReenlistCase> {};

TEST_P(ReenlistCases, Continue) {
    const ReenlistCase& c = GetParam();
    // A term 2 Survey career, so the expected term is 3 when the character stays and 2 when
    // leaving.
    setCareer("Survey", 2, 4);
    enterPage(Page::Reenlist);
    EXPECT_FALSE(wizard.continueEnabled()) << "until a choice is made";
    wizard.choose(ChoiceGroup::Reenlist, c.choice);
    script({T(c.roll)});
    const size_t before = logLines().size();
    wizard.pressContinue();
    EXPECT_EQ(linesFrom(before), c.lines);
    EXPECT_EQ(wizard.page(), c.page);
    EXPECT_EQ(Module1::GetInt(session, key::kTerm), c.term);
}

// Option 0 asks to reenlist: a 3 succeeds and a 2 forces muster out. Option 1 asks to muster out:
// an 11 is granted, and a 12 is denied and starts term 3.
INSTANTIATE_TEST_SUITE_P(
    Wizard, ReenlistCases,
    ::testing::Values(
        ReenlistCase{"Reenlisted", 0, 3, {"Reenlistment successful", "Term 3 Assignment 1"}, Page::OfficeReassign, 3},
        ReenlistCase{"ForcedOut", 0, 2, {"Forced to muster out"}, Page::Muster, 2},
        ReenlistCase{"MusteredOut", 1, 11, {"Mustering out of service"}, Page::Muster, 2},
        ReenlistCase{
            "MusteringOutDenied", 1, 12, {"Mustering out denied", "Term 3 Assignment 1"}, Page::OfficeReassign, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Page::OfficeReassign and Page::OfficeConfirm for a Survey administrator,
// so that the new term's first duty waits on Page::DutyDM.
struct ReassignCase {
    const char* name;
    bool attempt;
    int officeRoll;  // 0: no roll
    // Whether the roll offers a new office, which sends Continue to OfficeConfirm.
    bool offered;
    bool accept;
    Lines lines;
    const char* office;
};

void PrintTo(const ReassignCase& c, std::ostream* os) { *os << c.name; }

class ReassignCases : public WizardFixture, public ::testing::WithParamInterface<ReassignCase> {};

TEST_P(ReassignCases, Continue) {
    const ReassignCase& c = GetParam();
    // An administrator at assignment 1, so each row ends on DutyDM, where the new term's first
    // duty waits.
    setCareer("Survey", 2, 1, false, true, 1);
    enterPage(Page::OfficeReassign);
    EXPECT_EQ(wizard.checkBoxShowing(), CheckBox::OfficeReassign);
    wizard.setChecked(CheckBox::OfficeReassign, c.attempt);
    if (c.officeRoll) script({T(c.officeRoll)});
    const size_t before = logLines().size();
    wizard.pressContinue();
    if (c.offered) {
        ASSERT_EQ(wizard.page(), Page::OfficeConfirm);
        // The caption names the office the rules stored in the term state.
        EXPECT_EQ(wizard.state().officeConfirmCaption,
                  std::string("Accept Reassignment to ") + Module1::Term(session).newOffice + "?");
        wizard.setChecked(CheckBox::OfficeConfirm, c.accept);
        wizard.pressContinue();
    }
    EXPECT_EQ(linesFrom(before), c.lines);
    EXPECT_EQ(wizard.page(), Page::DutyDM);
    EXPECT_EQ(header().text(HeaderField::Office), c.office);
    EXPECT_EQ(Module1::GetStr(session, key::kOffice), c.office);
    EXPECT_EQ(dice.remaining(), 0u);
}

// Unticked, no die is rolled. A 3 lands on Survey again and is denied, a 7 offers Communications,
// and an 11 offers an office that is then declined, logging nothing.
INSTANTIATE_TEST_SUITE_P(
    Wizard, ReassignCases,
    ::testing::Values(ReassignCase{"NoAttempt", false, 0, false, false, {}, "Survey"},
                      ReassignCase{"SameOfficeDenied", true, 3, false, false, {"Office reassignment denied"}, "Survey"},
                      ReassignCase{
                          "Accepted", true, 7, true, true, {"Reassigned to Communications Office"}, "Communications"},
                      ReassignCase{"Declined", true, 11, true, false, {}, "Survey"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored office is lowercase, yet the roll still counts as the same office and is denied, so
// the match ignores case.
TEST_F(WizardTermEnd, ReassignmentComparesOfficesIgnoringCase) {
    setCareer("survey", 2, 1, false, true, 1);
    enterPage(Page::OfficeReassign);
    wizard.setChecked(CheckBox::OfficeReassign, true);
    script({T(2)});
    wizard.pressContinue();
    EXPECT_EQ(logLines().back(), "Office reassignment denied");
}

// With no administrator rank there is no DutyDM stop. Continue with the box unticked goes straight
// into the year and uses the fatal rolls.
TEST_F(WizardTermEnd, NewTermWithoutAdministratorRankRollsItsFirstDutyAtOnce) {
    setCareer("Survey", 2, 1);
    enterPage(Page::OfficeReassign);
    script(kFatalYear);
    const size_t before = logLines().size();
    wizard.pressContinue();
    EXPECT_EQ(linesFrom(before), kFatalYearLines);
}

}  // namespace
