// Lookups in the shipped rules database, and how they treat unusual rows.
#include <gtest/gtest.h>

#include "rules/rules_tables.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv::rules;
using zv::test::CoreFixture;

// Each test gets the fixture's `session` and its rules file at `rulesPath`; tests that need
// unusual rows write them into that file with `execOn` before looking them up.
class RulesTables : public CoreFixture {};

TEST_F(RulesTables, PrintedRowsAreFoundByRoll) {
    // Table names match whatever their case, so "Zelvar Life" and "zelvar life" reach the same
    // table.
    EXPECT_EQ(skillTableEntry(session, "Zelvar Life", 1), "+1 Str");
    EXPECT_EQ(skillTableEntry(session, "zelvar life", 10), "+1 Dex");
    EXPECT_EQ(skillTableEntry(session, "Admin Rank", 1), "Administration");
    EXPECT_EQ(skillTableEntry(session, "Field Service", 8), "Jack-of-all-Trades");
    // A roll past the last printed row gives an empty entry, the same result as an unknown table
    // name.
    EXPECT_EQ(skillTableEntry(session, "Zelvar Life", 11), "");
    EXPECT_EQ(skillTableEntry(session, "No Such Table", 1), "");
    // The material table ends at roll 6 and the cash table at roll 7, so rolls 7 and 8 are the
    // first ones missing from each.
    EXPECT_EQ(materialBenefit(session, 6), "Zelvar Ship");
    EXPECT_EQ(materialBenefit(session, 7), "");
    EXPECT_EQ(cashBenefit(session, 7), 50000);
    EXPECT_EQ(cashBenefit(session, 1), 20000);
    // A missing cash row gives 0, not an error.
    EXPECT_EQ(cashBenefit(session, 8), 0);
}

// Titles are picked by 1-based position: nobility has 5 and each rank column has 9. Positions 0
// and past the end give an engaged empty string rather than no value, because an empty optional
// would not compare equal to "".
TEST_F(RulesTables, TitlesArePositional) {
    for (bool female : {false, true}) {
        EXPECT_NE(nobleTitle(session, female, 1).value_or(""), "");
        EXPECT_NE(nobleTitle(session, female, 5).value_or(""), "");
        EXPECT_EQ(nobleTitle(session, female, 6), "");
    }
    for (bool admin : {false, true}) {
        EXPECT_NE(rankTitle(session, admin, 1).value_or(""), "");
        EXPECT_NE(rankTitle(session, admin, 9).value_or(""), "");
        // Officers and non-officers read separate columns, so even position 1 differs between
        // them.
        EXPECT_NE(rankTitle(session, admin, 1), rankTitle(session, !admin, 1));
        EXPECT_EQ(rankTitle(session, admin, 10), "");
        EXPECT_EQ(rankTitle(session, admin, 0), "");
    }
}

TEST_F(RulesTables, TitlesFollowTheOrderColumnNotTheStoredOrder) {
    // The rows are stored shuffled. Position n is the nth row by the first column, so position 1
    // finds the row with 11 and position 3 the row with 13.
    execOn(rulesPath,
           "DELETE FROM Nobility; "
           "INSERT INTO Nobility VALUES (15,'M15','F15'), (11,'M11','F11'), (13,'M13','F13'), "
           "(12,'M12','F12'), (14,'M14','F14');");
    EXPECT_EQ(nobleTitle(session, false, 1), "M11");
    EXPECT_EQ(nobleTitle(session, true, 5), "F15");
    EXPECT_EQ(nobleTitle(session, true, 3), "F13");
}

TEST_F(RulesTables, MissingPairsGiveTargetZero) {
    // A pair with no row gives an engaged 0, not an empty optional, and empty names behave the
    // same way.
    EXPECT_EQ(survivalTarget(session, "No Office", "Base"), 0);
    EXPECT_EQ(promotionTarget(session, "Survey", "No Duty"), 0);
    EXPECT_EQ(skillsTarget(session, "", ""), 0);
    EXPECT_GT(survivalTarget(session, "survey", "war mission").value_or(0), 0) << "case is ignored";
}

TEST_F(RulesTables, FirstOfTwoMatchingRowsWins) {
    // The two rows share a table and roll, and the one inserted first is returned.
    execOn(rulesPath, "INSERT INTO ZelvarSkills VALUES ('Test Table', 3, 'First'), ('Test Table', 3, 'Second');");
    EXPECT_EQ(skillTableEntry(session, "Test Table", 3), "First");
}

TEST_F(RulesTables, ListsAreOrderedAsTheirCallersNeed) {
    // Rows go in out of roll order, and the generic skills go in out of name order.
    execOn(rulesPath,
           "INSERT INTO ZelvarSkills VALUES ('Test Office', 3, 'C'), ('Test Office', 1, 'A'), "
           "('Test Office', 2, 'B');"
           "INSERT INTO Skills VALUES ('Zz Probe', 'z', 'Test Generic'), ('Aa Probe', 'a', 'Test Generic');");
    // Office skills come back by roll (3, 1, 2 inserted gives A, B, C), while generic skills come
    // back by name with the group matched whatever its case.
    EXPECT_EQ(Module1::GetOfficeSkillSet(session, "Test Office"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Module1::GetSkillSet(session, "test generic"), (std::vector<std::string>{"Aa Probe", "Zz Probe"}));
    const auto all = Module1::GetAllSkills(session);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_TRUE(Module1::GetOfficeSkillSet(session, "No Office").empty());
}

TEST_F(RulesTables, WeaponsHaveDescriptions) {
    for (const auto& blade : Module1::GetBladeSet(session))
        EXPECT_NE(Module1::GetBladeDescription(session, blade), "") << blade;
    for (const auto& gun : Module1::GetGunSet(session)) EXPECT_NE(Module1::GetGunDescription(session, gun), "") << gun;
    // The sets are checked for being non-empty because the loops above would pass vacuously over
    // empty sets.
    EXPECT_FALSE(Module1::GetBladeSet(session).empty());
    EXPECT_FALSE(Module1::GetGunSet(session).empty());
    EXPECT_EQ(Module1::GetBladeDescription(session, "No Such Blade"), "");
    EXPECT_EQ(Module1::GetSkillDescription(session, "No Such Skill"), "");
    // Skill descriptions are found whatever the case of the name.
    EXPECT_NE(Module1::GetSkillDescription(session, "pilot"), "");
}
