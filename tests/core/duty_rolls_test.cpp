// Duty assignment, survival, promotion and the extra-skill roll, with every
// modifier at its threshold.
#include <gtest/gtest.h>

#include "rules/assignment.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;

class DutyRolls : public zv::test::CoreFixture {
protected:
    // Gives every office and duty in `table` the same target.
    void setTargets(const std::string& table, int target) {
        // Writes straight into the rules database, changing every row of the table.
        execOn(rulesPath, "UPDATE " + table + " SET Roll = " + std::to_string(target));
    }
    // A character with these values and nothing else that could earn a modifier.
    void character(int endurance, int intelligence, int education, int pilot, bool administrator, int term = 1) {
        SaveInt(session, key::kEndurance, endurance);
        SaveInt(session, key::kIntelligence, intelligence);
        SaveInt(session, key::kEducation, education);
        SaveInt(session, key::kTerm, term);
        SaveBool(session, key::kAdministrator, administrator);
        // Skills are cleared first so Pilot entries from an earlier case do not carry over; Pilot
        // is added `pilot` times, which the cases treat as the Pilot level.
        DeleteSkills(session);
        for (int i = 0; i < pilot; ++i) AddSkill(session, "Pilot");
    }
};

TEST_F(DutyRolls, DutyFollowsTheAdjustedRollInTheCharactersBranch) {
    // Indexed by roll − 2, so roll 2 picks the first entry and roll 12 the eleventh.
    const char* bureaucracy[] = {"War Mission", "Training", "Base",    "Training", "Routine",        "Routine",
                                 "Base",        "Mission",  "Mission", "Mission",  "Special Mission"};
    const char* field[] = {"War Mission",     "Training",        "Training", "Base",
                           "Routine",         "Routine",         "Mission",  "Mission",
                           "Special Mission", "Special Mission", "Transfer"};
    for (bool inBureaucracy : {true, false}) {
        SaveBool(session, key::kBureaucracy, inBureaucracy);
        for (int roll = 2; roll <= 12; ++roll)
            EXPECT_EQ(GetDutyAssignment(session, roll), (inBureaucracy ? bureaucracy : field)[roll - 2])
                << "roll " << roll << (inBureaucracy ? " in the bureaucracy" : " in field service");
        // Rolls outside 2–12 match no entry and give an empty assignment.
        for (int roll : {0, 1, 13, 14}) EXPECT_EQ(GetDutyAssignment(session, roll), "") << roll;
    }
}

TEST_F(DutyRolls, SurvivalAboveTheTargetSurvivesAtItInjuresBelowItKills) {
    execOn(rulesPath, "UPDATE SurvivalRoll SET Roll = 6 WHERE Office = 'Survey' AND Assignment = 'Base'");
    const struct {
        int roll;
        int result;
    } cases[] = {{7, 1}, {6, -1}, {5, 0}, {12, 1}, {2, 0}};
    for (const auto& c : cases) {
        dice.twoDice(c.roll);
        EXPECT_EQ(GetSurvival(session, "Survey", "Base"), c.result) << "roll " << c.roll;
    }
    // Nothing left in the script means each GetSurvival call rolled exactly once.
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(DutyRolls, SurvivalModifiersByOffice) {
    // Target 8 and a roll of 7 make the modifier visible: 0 kills, +1 injures, +2 survives.
    setTargets("SurvivalRoll", 8);
    const struct {
        const char* office;
        int endurance, intelligence, education, pilot;
        bool administrator;
        int modifier;
    } cases[] = {
        {"Survey", 9, 0, 0, 0, false, 1},
        {"Survey", 8, 15, 15, 5, true, 0},
        {"Exploration", 9, 0, 0, 0, false, 1},
        {"Exploration", 8, 0, 0, 0, false, 0},
        {"Communications", 9, 0, 0, 3, false, 2},
        {"Communications", 9, 0, 0, 2, false, 1},
        {"Communications", 8, 0, 0, 3, false, 1},
        {"Communications", 8, 0, 0, 2, false, 0},
        {"Administration", 0, 9, 0, 0, false, 1},
        {"Administration", 15, 8, 15, 5, true, 0},
        {"Operations", 0, 0, 0, 2, false, 1},
        {"Operations", 15, 15, 15, 1, true, 0},
        {"Technical Services", 0, 0, 10, 0, false, 1},
        {"Technical Services", 15, 15, 9, 5, true, 0},
        {"Detached Duty", 0, 0, 0, 0, true, 1},
        {"Detached Duty", 15, 15, 15, 5, false, 0},
        {"technical services", 0, 0, 10, 0, false, 1},
    };
    // Indexed by modifier: 7 + 0 is below 8 (0), 7 + 1 meets it (-1), 7 + 2 beats it (1).
    const int resultFor[] = {0, -1, 1};
    // Each office has its own threshold: Endurance 9 for Survey and Exploration, Endurance 9 and
    // Pilot 3 adding one each for Communications, Intelligence 9, Pilot 2, Education 10, or being
    // an administrator; a case with everything high but its own trigger missing gets 0, and a
    // lower-case office name still matches.
    for (const auto& c : cases) {
        character(c.endurance, c.intelligence, c.education, c.pilot, c.administrator);
        dice.twoDice(7);
        EXPECT_EQ(GetSurvival(session, c.office, "Mission"), resultFor[c.modifier])
            << c.office << " End " << c.endurance << " Int " << c.intelligence << " Edu " << c.education << " Pilot "
            << c.pilot << (c.administrator ? " administrator" : "");
    }
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(DutyRolls, PromotionAtOrAboveTheTargetWithTheOperationsModifier) {
    setTargets("PromotionRoll", 8);
    const struct {
        const char* office;
        int intelligence;
        int roll;
        bool promoted;
    } cases[] = {
        {"Administration", 0, 8, true},   {"Administration", 0, 7, false},
        {"Administration", 15, 7, false},  // only Operations has a modifier
        {"Operations", 9, 7, true},       {"Operations", 8, 7, false},
    };
    for (const auto& c : cases) {
        // Every other value is set high, so only the office's own modifier can change the result.
        character(15, c.intelligence, 15, 5, true, 5);
        dice.twoDice(c.roll);
        // Promotion needs roll plus modifier of at least 8: Operations with Intelligence 9 turns a
        // 7 into 8, with 8 it stays 7.
        EXPECT_EQ(GetPromotion(session, c.office, "Base"), c.promoted) << c.office << " Int " << c.intelligence;
    }
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(DutyRolls, SkillAtOrAboveTheTargetWithTheSurveyAndExplorationModifiers) {
    setTargets("SkillsRoll", 8);
    const struct {
        const char* office;
        int intelligence;
        int term;
        int roll;
        bool skill;
    } cases[] = {
        {"Communications", 15, 8, 8, true}, {"Communications", 15, 8, 7, false}, {"Survey", 0, 3, 7, true},
        {"Survey", 15, 2, 7, false},        {"Exploration", 9, 1, 7, true},      {"Exploration", 8, 8, 7, false},
    };
    for (const auto& c : cases) {
        // Survey's modifier follows the term (3 earns it, 2 does not, whatever the Intelligence),
        // Exploration's needs Intelligence 9, and Communications has none.
        character(15, c.intelligence, 15, 5, true, c.term);
        dice.twoDice(c.roll);
        EXPECT_EQ(GetSkill(session, c.office, "Routine"), c.skill)
            << c.office << " Int " << c.intelligence << " term " << c.term << " roll " << c.roll;
    }
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(DutyRolls, SpecialTargetsDecideWithoutARoll) {
    // No dice are scripted: any roll here would fail the test.
    execOn(rulesPath,
           "UPDATE PromotionRoll SET Roll = 0 WHERE Office = 'Survey' AND Assignment = 'Base';"
           "UPDATE SkillsRoll SET Roll = 0 WHERE Office = 'Survey' AND Assignment = 'Base';"
           "UPDATE SkillsRoll SET Roll = -1 WHERE Office = 'Survey' AND Assignment = 'Routine';");
    // A target of 0 refuses promotion and skill outright, while -1 grants the skill, with no dice
    // drawn.
    EXPECT_FALSE(GetPromotion(session, "Survey", "Base"));
    EXPECT_FALSE(GetSkill(session, "Survey", "Base"));
    EXPECT_TRUE(GetSkill(session, "Survey", "Routine"));
    // A pair without a row counts as target 0.
    EXPECT_FALSE(GetPromotion(session, "Nowhere", "Base"));
    EXPECT_FALSE(GetSkill(session, "Survey", "Holiday"));
    dice.twoDice(2);
    // With target 0 the roll is always above it, so even 2 gives 1.
    EXPECT_EQ(GetSurvival(session, "Nowhere", "Base"), 1) << "target 0: even the lowest roll survives unharmed";
    // A missing row is not an error: it gives target 0 and no report.
    EXPECT_TRUE(failures().empty());
}
