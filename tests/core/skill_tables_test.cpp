// Rolling on the skill tables with their +4 conditions, and applying a rolled
// entry: characteristic gains, generic skills through the picker, plain skills.
#include <gtest/gtest.h>

#include "rules/module_state.hpp"
#include "rules/rules_tables.hpp"
#include "rules/skill_tables.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::HeaderField;
using Lines = std::vector<std::string>;

// The fixture gives each test its own rules copy, dice, choices port and log.
class SkillTables : public zv::test::CoreFixture {
protected:
    // The choices port fails the test if asked for a specific skill.
    void forbidSkillChoice() {
        // Returns "asked" so the run goes on, and the later expectations show what the stray
        // choice did.
        choices().onSkill = [](const std::string& generic, const std::vector<std::string>&) {
            ADD_FAILURE() << "asked for a specific skill of " << generic;
            return std::string("asked");
        };
    }
};

TEST_F(SkillTables, EachTableAddsFourWhenItsConditionHolds) {
    // Every entry names its own roll, so the entry shows the adjusted roll.
    execOn(rulesPath,
           "INSERT INTO ZelvarSkills VALUES ('Other', 1, ''), ('Other', 5, '');"
           "UPDATE ZelvarSkills SET Skill = 'Roll ' || Roll;");
    // Only the values the conditions read. Term defaults to 1, so a case that needs later terms
    // has to raise it.
    struct Character {
        int strength = 0, term = 1, rank = 0, education = 0;
        bool administrator = false;
    };
    // The 'Other' rows 1 and 5 are enough for a die of 1 with or without the bonus. Each false
    // case sets every other value high, so only the table's own condition counts: Zelvar Life
    // needs Str 9, Technical Services Edu 9, and Admin Rank both rank 4 and the administrator
    // flag.
    const struct {
        const char* table;
        Character character;
        bool bonus;
    } cases[] = {
        {"Zelvar Life", {.strength = 9}, true},
        {"Zelvar Life", {.strength = 8, .term = 8, .rank = 9, .education = 15, .administrator = true}, false},
        {"zelvar life", {.strength = 9}, true},
        {"Field Service", {.term = 3}, true},
        {"Field Service", {.strength = 15, .term = 2, .rank = 9, .education = 15, .administrator = true}, false},
        {"Bureaucracy", {.administrator = true}, true},
        {"Bureaucracy", {.strength = 15, .term = 8, .rank = 9, .education = 15}, false},
        {"Admin Rank", {.rank = 4, .administrator = true}, true},
        {"Admin Rank", {.rank = 3, .administrator = true}, false},
        {"Admin Rank", {.strength = 15, .term = 8, .rank = 9, .education = 15}, false},
        {"Survey", {.term = 3}, true},
        {"Exploration", {.term = 3}, true},
        {"Communications", {.term = 3}, true},
        {"Communications", {.strength = 15, .term = 2, .rank = 9, .education = 15, .administrator = true}, false},
        {"Administration", {.administrator = true}, true},
        {"Operations", {.administrator = true}, true},
        {"Detached Duty", {.administrator = true}, true},
        {"Operations", {.strength = 15, .term = 8, .rank = 9, .education = 15}, false},
        {"Technical Services", {.education = 9}, true},
        {"Technical Services", {.strength = 15, .term = 8, .rank = 9, .education = 8, .administrator = true}, false},
        {"Mission", {.administrator = true}, true},
        {"Mission", {.strength = 15, .term = 8, .rank = 9, .education = 15}, false},
        {"Other", {.strength = 15, .term = 8, .rank = 9, .education = 15, .administrator = true}, false},
    };
    // Each case rolls a 1, so "Roll 5" proves the 4 was added and "Roll 1" proves it was not. The
    // lower-case "zelvar life" shows that table names match without regard to case.
    for (const auto& c : cases) {
        SaveInt(session, key::kStrength, c.character.strength);
        SaveInt(session, key::kTerm, c.character.term);
        SaveInt(session, key::kRank, c.character.rank);
        SaveInt(session, key::kEducation, c.character.education);
        SaveBool(session, key::kAdministrator, c.character.administrator);
        // Queues one die; each lookup must use exactly one.
        dice.die(1);
        EXPECT_EQ(GetSkillTableSkill(session, c.table), c.bonus ? "Roll 5" : "Roll 1")
            << c.table << " Str " << c.character.strength << " term " << c.character.term << " rank "
            << c.character.rank << " Edu " << c.character.education
            << (c.character.administrator ? " administrator" : "");
    }
    SaveInt(session, key::kStrength, 9);
    dice.die(6);
    // A die of 6 plus 4 gives 10, the top row.
    EXPECT_EQ(GetSkillTableSkill(session, "Zelvar Life"), "Roll 10") << "the top of an adjusted table";
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(SkillTables, RollWithoutARowGivesEmptyText) {
    // Removing roll 2 from Survey leaves a gap. The empty result shows that a gap gives no text
    // rather than a neighbouring row.
    execOn(rulesPath, "DELETE FROM ZelvarSkills WHERE Category = 'Survey' AND Roll = 2");
    dice.die(2);
    EXPECT_EQ(GetSkillTableSkill(session, "Survey"), "");
    dice.die(3);
    // An unknown table still uses its die, which is why no dice remain afterwards.
    EXPECT_EQ(GetSkillTableSkill(session, "No Such Table"), "");
    EXPECT_EQ(dice.remaining(), 0u);
    EXPECT_TRUE(failures().empty());
}

TEST_F(SkillTables, CharacteristicEntryRaisesItAndSocialBringsTheTitle) {
    header().setSex(zv::Sex::Female);
    // Raising Social from 10 to 11 on a female character also logs the female noble title of that
    // row.
    SaveInt(session, key::kSocial, 10);
    zv::rules::ResolveEntry(session, "+1 Soc", zv::rules::kSkillPageGenerics);
    EXPECT_EQ(GetInt(session, key::kSocial), 11);
    EXPECT_EQ(logLines(), (Lines{"Soc +1", "Noble Title=Holdwardess"}));
    EXPECT_TRUE(GetSkills(session).empty());

    log().clear();
    // The number in the entry is not the amount: "+2 Str" from 5 gives 6.
    SaveInt(session, key::kStrength, 5);
    zv::rules::ResolveEntry(session, "+2 Str", zv::rules::kSkillPageGenerics);  // a table entry is applied once
    EXPECT_EQ(GetInt(session, key::kStrength), 6);
    EXPECT_EQ(logLines(), Lines{"Str +1"});
}

TEST_F(SkillTables, GenericEntryAsksForASpecificSkillByPlace) {
    std::vector<std::string> offered;
    std::string askedFor;
    // Records the generic and the list offered, and picks the last skill in that list.
    choices().onSkill = [&](const std::string& generic, const std::vector<std::string>& skills) {
        askedFor = generic;
        offered = skills;
        return skills.back();
    };
    // The generics list says which generic names the place lets the player resolve. Vehicle is not
    // one of them on the mission and admin rank lists, so it is added as written.
    const struct {
        const char* entry;
        const std::vector<std::string>& generics;
        const char* skill;  // added and logged
        bool asked;
    } cases[] = {
        {"Gun Combat", zv::rules::kSkillPageGenerics, "Slug Rifle", true},
        {"Vehicle", zv::rules::kSkillPageGenerics, "Wheeled Vehicle", true},
        {"Vehicle", zv::rules::kSchoolGenerics, "Wheeled Vehicle", true},
        {"Space", zv::rules::kMissionGenerics, "Survey Cutter", true},
        {"Vehicle", zv::rules::kMissionGenerics, "Vehicle", false},  // taken literally on the mission table
        {"Vehicle", zv::rules::kAdminRankGenerics, "Vehicle", false},
        {"Gun Combat", zv::rules::kAdminRankGenerics, "Slug Rifle", true},
        {"Pilot", zv::rules::kSkillPageGenerics, "Pilot", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        askedFor.clear();
        log().clear();
        // Skills and log are cleared for each case, so each case shows exactly one added skill.
        DeleteSkills(session);
        zv::rules::ResolveEntry(session, c.entry, c.generics);
        EXPECT_EQ(askedFor, c.asked ? c.entry : "");
        if (c.asked) {
            // The list offered must be the generic's whole skill set, in GetSkillSet order.
            EXPECT_EQ(offered, GetSkillSet(session, c.entry));
        }
        // Skills read as "Name-Level", and the log as "Name +1".
        EXPECT_EQ(GetSkills(session), Lines{std::string(c.skill) + "-1"});
        EXPECT_EQ(logLines(), Lines{std::string(c.skill) + " +1"});
    }
}

TEST_F(SkillTables, VehicleRolledOnTheMissionTableIsAddedAsItIs) {
    forbidSkillChoice();
    // The ASSERT confirms that this die gives Vehicle on the shipped Mission table.
    dice.die(4);
    const std::string entry = GetSkillTableSkill(session, "Mission");
    ASSERT_EQ(entry, "Vehicle");
    zv::rules::ResolveEntry(session, entry, zv::rules::kMissionGenerics);
    EXPECT_EQ(SkillLevel(session, "Vehicle"), 1);
    EXPECT_EQ(logLines(), Lines{"Vehicle +1"});
}

TEST_F(SkillTables, PickerLeavesTheChoiceInSkillSelectionAndTouchesNothingElse) {
    choices().onSkill = [](const std::string&, const std::vector<std::string>& skills) { return skills.at(1); };
    Term(session).skillSelection = "Space";
    // DoSkillPicker reads the generic from skillSelection and writes the chosen skill back in its
    // place.
    DoSkillPicker(session);
    EXPECT_EQ(Term(session).skillSelection, GetSkillSet(session, "Space").at(1));
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(GetSkills(session).empty());
}

TEST_F(SkillTables, GenericWithoutSpecificSkillsIsTakenAsTheSkillItself) {
    // With no skill naming Space as its family, the picker keeps the generic itself, and
    // ResolveEntry adds Space without asking.
    execOn(rulesPath, "DELETE FROM Skills WHERE Special = 'Space'");
    forbidSkillChoice();
    Term(session).skillSelection = "Space";
    DoSkillPicker(session);
    EXPECT_EQ(Term(session).skillSelection, "Space");
    zv::rules::ResolveEntry(session, "Space", zv::rules::kSchoolGenerics);
    EXPECT_EQ(GetSkills(session), Lines{"Space-1"});
    EXPECT_EQ(logLines(), Lines{"Space +1"});
}

TEST_F(SkillTables, EmptyEntryAddsNothing) {
    forbidSkillChoice();
    // An empty entry, as a roll with no row gives, must neither ask, add nor log.
    zv::rules::ResolveEntry(session, "", zv::rules::kSkillPageGenerics);
    EXPECT_TRUE(GetSkills(session).empty());
    EXPECT_TRUE(logLines().empty());
}
