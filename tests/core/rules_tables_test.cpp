// Lookups in the shipped rules database, and how they treat unusual rows.
#include <gtest/gtest.h>

#include "rules/rules_tables.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv::rules;
using zv::test::CoreFixture;

class RulesTables : public CoreFixture {};

TEST_F(RulesTables, PrintedRowsAreFoundByRoll) {
    EXPECT_EQ(skillTableEntry("Zelvar Life", 1), "+1 Str");
    EXPECT_EQ(skillTableEntry("zelvar life", 10), "+1 Dex");
    EXPECT_EQ(skillTableEntry("Admin Rank", 1), "Administration");
    EXPECT_EQ(skillTableEntry("Field Service", 8), "Jack-of-all-Trades");
    EXPECT_EQ(skillTableEntry("Zelvar Life", 11), "");
    EXPECT_EQ(skillTableEntry("No Such Table", 1), "");
    EXPECT_EQ(materialBenefit(6), "Zelvar Ship");
    EXPECT_EQ(materialBenefit(7), "");
    EXPECT_EQ(cashBenefit(7), 50000);
    EXPECT_EQ(cashBenefit(1), 20000);
    EXPECT_EQ(cashBenefit(8), 0);
}

TEST_F(RulesTables, TitlesArePositional) {
    for (bool female : {false, true}) {
        EXPECT_NE(nobleTitle(female, 1).value_or(""), "");
        EXPECT_NE(nobleTitle(female, 5).value_or(""), "");
        EXPECT_EQ(nobleTitle(female, 6), "");
    }
    for (bool admin : {false, true}) {
        EXPECT_NE(rankTitle(admin, 1).value_or(""), "");
        EXPECT_NE(rankTitle(admin, 9).value_or(""), "");
        EXPECT_NE(rankTitle(admin, 1), rankTitle(!admin, 1));
        EXPECT_EQ(rankTitle(admin, 10), "");
        EXPECT_EQ(rankTitle(admin, 0), "");
    }
}

TEST_F(RulesTables, TitlesFollowTheOrderColumnNotTheStoredOrder) {
    execOn(rulesPath,
           "DELETE FROM Nobility; "
           "INSERT INTO Nobility VALUES (15,'M15','F15'), (11,'M11','F11'), (13,'M13','F13'), "
           "(12,'M12','F12'), (14,'M14','F14');");
    EXPECT_EQ(nobleTitle(false, 1), "M11");
    EXPECT_EQ(nobleTitle(true, 5), "F15");
    EXPECT_EQ(nobleTitle(true, 3), "F13");
}

TEST_F(RulesTables, MissingPairsGiveTargetZero) {
    EXPECT_EQ(survivalTarget("No Office", "Base"), 0);
    EXPECT_EQ(promotionTarget("Survey", "No Duty"), 0);
    EXPECT_EQ(skillsTarget("", ""), 0);
    EXPECT_GT(survivalTarget("survey", "war mission").value_or(0), 0) << "case is ignored";
}

TEST_F(RulesTables, FirstOfTwoMatchingRowsWins) {
    execOn(rulesPath, "INSERT INTO ZelvarSkills VALUES ('Test Table', 3, 'First'), ('Test Table', 3, 'Second');");
    EXPECT_EQ(skillTableEntry("Test Table", 3), "First");
}

TEST_F(RulesTables, ListsAreOrderedAsTheirCallersNeed) {
    execOn(rulesPath,
           "INSERT INTO ZelvarSkills VALUES ('Test Office', 3, 'C'), ('Test Office', 1, 'A'), "
           "('Test Office', 2, 'B');"
           "INSERT INTO Skills VALUES ('Zz Probe', 'z', 'Test Generic'), ('Aa Probe', 'a', 'Test Generic');");
    EXPECT_EQ(Module1::GetOfficeSkillSet("Test Office"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Module1::GetSkillSet("test generic"), (std::vector<std::string>{"Aa Probe", "Zz Probe"}));
    const auto all = Module1::GetAllSkills();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_TRUE(Module1::GetOfficeSkillSet("No Office").empty());
}

TEST_F(RulesTables, WeaponsHaveDescriptions) {
    for (const auto& blade : Module1::GetBladeSet()) EXPECT_NE(Module1::GetBladeDescription(blade), "") << blade;
    for (const auto& gun : Module1::GetGunSet()) EXPECT_NE(Module1::GetGunDescription(gun), "") << gun;
    EXPECT_FALSE(Module1::GetBladeSet().empty());
    EXPECT_FALSE(Module1::GetGunSet().empty());
    EXPECT_EQ(Module1::GetBladeDescription("No Such Blade"), "");
    EXPECT_EQ(Module1::GetSkillDescription("No Such Skill"), "");
    EXPECT_NE(Module1::GetSkillDescription("pilot"), "");
}
