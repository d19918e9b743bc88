// Page::Muster, mustering out: the roll counters, the cash limit, the automatic
// material rolls and the way to the final page.
#include <gtest/gtest.h>

#include "store/store_keys.hpp"
#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;
using Lines = std::vector<std::string>;

namespace {

// Tests Page::Muster through two helpers. musterOut saves a mid-career character with setCareer
// and enters the page; rollOn picks a table, scripts one die per face and presses Continue.
// WizardState holds two counters, totalRolls and cashRolls, shown as musterTotalText and
// musterCashText. Each Continue spends a roll, and the cash table is disabled once its count is
// zero. When cash runs out, any rolls still owed are made on the material table without further
// input. The checks cover the counters, the stored cash and the arrival on Page::Final.
class WizardMuster : public WizardFixture {
protected:
    // Enters Page::Muster for a career of `terms` terms.
    void musterOut(int terms, bool administrator = false, int rank = 0) {
        setCareer("Survey", terms, 4, false, administrator, rank);
        enterPage(Page::Muster);
    }
    // Chooses a table and presses Continue with the dice given: the roll's
    // own, then those of any automatic rolls it sets off.
    void rollOn(int table, const std::vector<int>& faces) {
        wizard.choose(ChoiceGroup::Muster, table);
        for (int face : faces) script({D(face)});
        wizard.pressContinue();
    }
    std::pair<std::string, std::string> labels() const {
        return {wizard.state().musterTotalText, wizard.state().musterCashText};
    }
};

// In every row, cash equals the total up to a limit of three. Administrator rank adds rolls to the
// terms: 3 terms at rank 3 give 4, and 5 terms at rank 4 give 7.
struct CounterCase {
    const char* name;
    int terms;
    bool administrator;
    int rank;
    int total;
    int cash;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterCases : public WizardMuster, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterCases, OnEnteringThePage) {
    const CounterCase& c = GetParam();
    musterOut(c.terms, c.administrator, c.rank);
    EXPECT_EQ(wizard.state().totalRolls, c.total);
    EXPECT_EQ(wizard.state().cashRolls, c.cash);
    EXPECT_EQ(labels(), std::make_pair(std::to_string(c.total), std::to_string(c.cash)));
}

INSTANTIATE_TEST_SUITE_P(Wizard, CounterCases,
                         ::testing::Values(CounterCase{"OneTerm", 1, false, 0, 1, 1},
                                           CounterCase{"TwoTerms", 2, false, 0, 2, 2},
                                           CounterCase{"ThreeTermsAdministratorRankThree", 3, true, 3, 4, 3},
                                           CounterCase{"TwoTermsAdministratorRankFour", 2, true, 4, 4, 3},
                                           CounterCase{"FiveTermsAdministratorRankFour", 5, true, 4, 7, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both tables are offered, but Continue waits until one is chosen.
TEST_F(WizardMuster, ContinueWaitsForATable) {
    musterOut(1);
    EXPECT_FALSE(wizard.continueEnabled());
    EXPECT_EQ(wizard.enabledChoices(ChoiceGroup::Muster), (std::vector<int>{0, 1}));
}

// Five terms give 5 rolls and 3 cash. Two cash rolls leave 3 and 1, and the third uses up the
// cash. The two rolls still owed are then made on the material table with faces 1 and 1, giving
// Low Passage twice.
TEST_F(WizardMuster, CashThreeTimesThenTheRestAreMaterialRollsAtOnce) {
    musterOut(5);
    const size_t before = logLines().size();
    rollOn(1, {1});
    rollOn(1, {5});
    EXPECT_EQ(labels(), std::make_pair(std::string("3"), std::string("1")));
    EXPECT_EQ(wizard.page(), Page::Muster);
    rollOn(1, {6, 1, 1});  // and the two automatic rolls

    EXPECT_EQ(linesFrom(before), (Lines{"Cash benefit: CR20000", "Cash benefit: CR50000", "Cash benefit: CR50000",
                                        "Benefit: Low Passage", "Benefit: Low Passage"}));
    // 20000 + 50000 + 50000; the two Low Passages share one benefit row with a count of 2.
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 120000);
    EXPECT_EQ(store::benefitRows(session).at(0).count, 2);
    EXPECT_EQ(wizard.page(), Page::Final);
    EXPECT_FALSE(wizard.state().muster.isEnabled(1)) << "the cash allowance is used up";
    EXPECT_EQ(labels(), std::make_pair(std::string("2"), std::string("0")))
        << "the automatic rolls leave the labels as they were";
    EXPECT_EQ(dice.remaining(), 0u);
}

// Each material roll lowers the total, and cash follows it down. After three rolls the total is 2,
// so cash drops from 3 to 2. Three Edu +2 rolls take Education from 7 to 13, and two cash faces of
// 2 give 20000 each.
TEST_F(WizardMuster, MaterialRollsPullTheCashRollsDownWithTheTotal) {
    musterOut(5);
    for (int i = 0; i < 3; ++i) rollOn(0, {3});  // +2 Edu, three times
    EXPECT_EQ(wizard.state().totalRolls, 2);
    EXPECT_EQ(wizard.state().cashRolls, 2);
    EXPECT_EQ(labels(), std::make_pair(std::string("2"), std::string("2")));
    EXPECT_EQ(Module1::GetInt(session, key::kEducation), 13);
    rollOn(1, {2});
    EXPECT_EQ(wizard.page(), Page::Muster);
    rollOn(1, {2});
    EXPECT_EQ(wizard.page(), Page::Final);
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 40000);
}

// One term gives one roll. Spending it on the material table also sets cash to 0 and disables the
// cash table before Final.
TEST_F(WizardMuster, LastRollOnMaterialWhileCashRemainsEndsTheSequence) {
    musterOut(1);
    rollOn(0, {6});
    EXPECT_EQ(logLines().back(), "Benefit: Zelvar Ship");
    EXPECT_EQ(wizard.state().cashRolls, 0);
    EXPECT_FALSE(wizard.state().muster.isEnabled(1));
    EXPECT_EQ(wizard.page(), Page::Final);
}

// A new muster re-enables the cash table, and the selection of 1 kept from the last character
// turns Continue on at once.
TEST_F(WizardMuster, TheNextCharacterGetsTheCashTableBack) {
    musterOut(1);
    rollOn(1, {1});
    ASSERT_FALSE(wizard.state().muster.isEnabled(1));
    musterOut(2);
    EXPECT_TRUE(wizard.state().muster.isEnabled(1));
    EXPECT_EQ(wizard.state().muster.selected, 1) << "the choice persists";
    EXPECT_TRUE(wizard.continueEnabled());
}

// The callback answers with the last weapon offered, which the log shows as Slug Rifle.
TEST_F(WizardMuster, WeaponBenefitWaitsForTheChoice) {
    choices().onWeapon = [](WeaponKind kind, const std::vector<std::string>& weapons) {
        EXPECT_EQ(kind, WeaponKind::Gun);
        return WeaponChoice{weapons.back(), false};
    };
    musterOut(1);
    rollOn(0, {5});
    EXPECT_EQ(logLines().back(), "Weapon: Slug Rifle");
    EXPECT_EQ(wizard.page(), Page::Final);
}

}  // namespace
