// Term counter, rank titles, office assignment and initial training.
#include <gtest/gtest.h>

#include "rules/terms.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::HeaderField;
using Lines = std::vector<std::string>;

// Adds nothing to CoreFixture; each test works on the fixture's session, scripted dice, header,
// log and store and rules files.
class Terms : public zv::test::CoreFixture {};

TEST_F(Terms, SetTermStoresShowsAndLogsTheTermLineInBold) {
    AddToLog(session, "Age=18");
    SetTerm(session, 0, 0);
    SetTerm(session, 2, 3);
    EXPECT_EQ(GetInt(session, key::kTerm), 2);
    EXPECT_EQ(GetInt(session, key::kAssignment), 3);
    EXPECT_EQ(header().text(HeaderField::Term), "2");
    EXPECT_EQ(logLines(), (Lines{"Age=18", "Term 0 Assignment 0", "Term 2 Assignment 3"}));
    EXPECT_EQ(log().boldLines(), (std::set<int>{1, 2}));
}

TEST_F(Terms, RankRisesByOneWithTheTitleOfItsType) {
    const struct {
        int before;
        bool administrator;
        const char* title;
    } cases[] = {
        {0, false, "Survey Aide"},     {0, true, "Clerk-Adjunct"},
        {3, false, "Senior Surveyor"},  // a transfer in term 4
        {8, false, "Survey Director"}, {8, true, "Secretary of Survey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.administrator ? " administrator" : " ordinary"));
        // The log is cleared and rank and branch are saved fresh in each case, so each case's log
        // holds only its own promotion line.
        log().clear();
        SaveInt(session, key::kRank, c.before);
        SaveBool(session, key::kAdministrator, c.administrator);
        IncRank(session);
        EXPECT_EQ(GetInt(session, key::kRank), c.before + 1);
        EXPECT_EQ(header().text(HeaderField::Rank), c.title);
        EXPECT_EQ(logLines(), Lines{std::string("Promoted to ") + c.title});
    }
    EXPECT_TRUE(failures().empty());
}

// At rank 9 the rank is still stored as 10, but the header keeps the title set here and nothing is
// logged.
TEST_F(Terms, RankBeyondTheTitledLadderIsStoredWithoutANewTitle) {
    SaveInt(session, key::kRank, 9);
    header().setText(HeaderField::Rank, "Survey Director");
    IncRank(session);
    EXPECT_EQ(GetInt(session, key::kRank), 10);
    EXPECT_EQ(header().text(HeaderField::Rank), "Survey Director");
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(failures().empty());
}

TEST_F(Terms, RankWithoutItsStoreRowIsLeftAlone) {
    // With the rank's row deleted, IncRank changes nothing visible and reports no failure.
    execOn(storePath, std::string("DELETE FROM Characteristics WHERE Attribute = '") + key::kRank + "'");
    IncRank(session);
    EXPECT_EQ(header().text(HeaderField::Rank), "");
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(failures().empty());
}

TEST_F(Terms, UnreachableStoreStopsTheRankBeforeTheRulesAreOpened) {
    // Both the store and the rules file are gone, yet only one failure is expected, so the rules
    // must not be opened once the store fails.
    reconnect();
    std::filesystem::remove(storePath);
    std::filesystem::remove(rulesPath);
    IncRank(session);
    EXPECT_EQ(failures().size(), 1u) << "only the store's failure is reported";
    EXPECT_EQ(header().text(HeaderField::Rank), "");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Terms, OfficeFollowsTheRollInTheCharactersBranch) {
    const char* field[] = {"Survey",         "Survey",         "Survey",         "Survey",
                           "Communications", "Communications", "Communications", "Communications",
                           "Exploration",    "Exploration",    "Exploration"};
    const char* bureaucracy[] = {"Detached Duty",  "Detached Duty",  "Technical Services", "Technical Services",
                                 "Operations",     "Operations",     "Operations",         "Administration",
                                 "Administration", "Administration", "Administration"};
    // Each table is indexed by roll minus 2; for example, a roll of 7 gives index 5,
    // "Communications" in field service and "Operations" in the bureaucracy.
    for (bool inBureaucracy : {false, true}) {
        SaveBool(session, key::kBureaucracy, inBureaucracy);
        for (int roll = 2; roll <= 12; ++roll) {
            dice.twoDice(roll);
            EXPECT_EQ(GetOffice(session), (inBureaucracy ? bureaucracy : field)[roll - 2])
                << "roll " << roll << (inBureaucracy ? " in the bureaucracy" : " in field service");
        }
    }
    // Nothing is left of the scripted rolls, so each of the 22 GetOffice calls took its roll from
    // the scripted dice.
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(Terms, InitialTrainingGivesTheOfficesSkillAYearAndTheNextAssignment) {
    const struct {
        const char* office;
        const char* skill;
    } cases[] = {
        {"Survey", "Pilot"},
        {"Exploration", "Pilot"},
        {"Communications", "Pilot"},
        {"Detached Duty", "Administration"},
        {"Administration", "Administration"},
        {"Technical Services", "Computer"},
        {"Operations", "Leader"},
        {"operations", "Leader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.office);
        DeleteSkills(session);
        log().clear();
        SaveInt(session, key::kAge, 18);
        SaveInt(session, key::kTerm, 1);
        SaveInt(session, key::kAssignment, 1);
        DoInitialTraining(session, c.office);
        EXPECT_EQ(logLines(), (Lines{"Assigned to initial training", std::string(c.skill) + " +1", "Age=19",
                                     "Term 1 Assignment 2"}));
        EXPECT_EQ(log().boldLines(), (std::set<int>{3}));
        EXPECT_EQ(GetSkills(session), Lines{std::string(c.skill) + "-1"});
        EXPECT_EQ(GetInt(session, key::kAssignment), 2);
        EXPECT_EQ(GetInt(session, key::kAge), 19);
    }
}

// An office with no skill logs no skill line, but the year and the assignment still advance, from
// 2 to 3.
TEST_F(Terms, InitialTrainingInAnUnknownOfficeTeachesNothingButTheYearPasses) {
    SaveInt(session, key::kAge, 18);
    SaveInt(session, key::kTerm, 1);
    SaveInt(session, key::kAssignment, 2);
    DoInitialTraining(session, "Nowhere");
    EXPECT_EQ(logLines(), (Lines{"Assigned to initial training", "Age=19", "Term 1 Assignment 3"}));
    EXPECT_TRUE(GetSkills(session).empty());
}
