// The character store against a fresh copy of the shipped chardata.rsd.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/character_store.hpp"
#include "store/memory_store.hpp"
#include "store/resource_files.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::test::CoreFixture;

// Needs nothing beyond CoreFixture, which supplies the session, the store file and the captured
// log and failures.
class CharacterStore : public CoreFixture {};

// Key lookups ignore case. A key with no row is dropped without a report: a save writes nothing
// and a read gives 0 or false.
TEST_F(CharacterStore, NamedValuesIgnoreCaseAndMissingKeysAreDropped) {
    SaveInt(session, key::kStrength, 9);
    EXPECT_EQ(GetInt(session, "strength"), 9);
    EXPECT_EQ(GetInt(session, "STRENGTH"), 9);
    SaveBool(session, "administrator", true);
    EXPECT_TRUE(GetBool(session, key::kAdministrator));
    SaveStr(session, "OFFICE", "Survey");
    EXPECT_EQ(GetStr(session, key::kOffice), "Survey");

    SaveInt(session, "NoSuchKey", 5);  // no row: nothing is written, nothing reported
    EXPECT_EQ(GetInt(session, "NoSuchKey"), 0);
    SaveBool(session, "NoSuchFlag", true);
    EXPECT_FALSE(GetBool(session, "NoSuchFlag"));
    EXPECT_TRUE(failures().empty());
}

// Since a key with no row drops its save, reading 7 or true back proves that each listed key has a
// row. The three lists start empty.
TEST_F(CharacterStore, EveryKeyRowShipsAtItsResetValue) {
    for (const char* key : key::kIntegers) {
        SaveInt(session, key, 7);
        EXPECT_EQ(GetInt(session, key), 7) << key;
    }
    for (const char* key : key::kFlags) {
        SaveBool(session, key, true);
        EXPECT_TRUE(GetBool(session, key)) << key;
    }
    EXPECT_TRUE(GetSkills(session).empty());
    EXPECT_TRUE(GetBenefits(session).empty());
    EXPECT_TRUE(GetSAs(session).empty());
}

// Names merge without regard to case under the first spelling, and the list keeps first-added
// order: Gun Combat counts three adds across two spellings.
TEST_F(CharacterStore, SkillsCountLevelsInFirstAddedOrder) {
    AddSkill(session, "Gun Combat");
    AddSkill(session, "Pilot");
    AddSkill(session, "gun combat");
    AddSkill(session, "Gun Combat");
    EXPECT_EQ(SkillLevel(session, "Gun Combat"), 3);
    EXPECT_EQ(SkillLevel(session, "PILOT"), 1);
    EXPECT_EQ(SkillLevel(session, "Computer"), 0);
    EXPECT_EQ(GetSkills(session), (std::vector<std::string>{"Gun Combat-3", "Pilot-1"}));
}

// The cut counts UTF-8 characters, not bytes. The second name is 25 characters long, so it keeps
// the two-byte é and 23 x's and drops the trailing é whole.
TEST_F(CharacterStore, SkillListCutsNamesTo24Characters) {
    AddSkill(session, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");                // 30 characters
    AddSkill(session, "\xC3\xA9" + std::string(23, 'x') + "\xC3\xA9");  // 25 characters, accented at both ends
    const auto skills = GetSkills(session);
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0], "ABCDEFGHIJKLMNOPQRSTUVWX-1");
    EXPECT_EQ(skills[1], "\xC3\xA9" + std::string(23, 'x') + "-1");
}

// With Int 7 and Edu 8 the limit is 15 levels. Only the add that brings the total to exactly 15
// logs the line; the sixteenth adds silently.
TEST_F(CharacterStore, SkillLimitIsLoggedOnlyWhenTheTotalReachesItExactly) {
    SaveInt(session, key::kIntelligence, 7);
    SaveInt(session, key::kEducation, 8);
    for (int i = 0; i < 14; ++i) AddSkill(session, i % 2 ? "Pilot" : "Computer");
    EXPECT_TRUE(logLines().empty());
    AddSkill(session, "Pilot");  // fifteenth level
    EXPECT_EQ(logLines(), (std::vector<std::string>{"***Max Skill Level Limit Reached!***"}));
    AddSkill(session, "Pilot");  // beyond the limit: no second line
    EXPECT_EQ(logLines().size(), 1u);
}

// A lowercase name at level 1 is enough, and DeleteSkills removes it with the rest.
TEST_F(CharacterStore, GamblingCountsAtAnyLevelAndGoesWithDeletion) {
    EXPECT_FALSE(HasGambling(session));
    AddSkill(session, "gambling");
    EXPECT_TRUE(HasGambling(session));
    DeleteSkills(session);
    EXPECT_FALSE(HasGambling(session));
    EXPECT_TRUE(GetSkills(session).empty());
}

// A second ship, in any case, is not counted and logs a line instead; other benefits count up.
// HasBenefit ignores case.
TEST_F(CharacterStore, TheShipIsHeldOnceOtherBenefitsCount) {
    AddBenefit(session, "Zelvar Ship");
    AddBenefit(session, "Low Passage");
    AddBenefit(session, "zelvar ship");
    AddBenefit(session, "Low Passage");
    EXPECT_EQ(GetBenefits(session), (std::vector<std::string>{"Zelvar Ship-1", "Low Passage-2"}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Zelvar Ship already earned"}));
    EXPECT_TRUE(HasBenefit(session, "low passage"));
    EXPECT_FALSE(HasBenefit(session, "Blade"));
    DeleteBenefits(session);
    EXPECT_TRUE(GetBenefits(session).empty());
}

TEST_F(CharacterStore, SpecialAssignmentsCountAndClear) {
    AddSA(session, "Ship School");
    AddSA(session, "Field Training");
    AddSA(session, "Ship School");
    EXPECT_EQ(GetSAs(session), (std::vector<std::string>{"Ship School-2", "Field Training-1"}));
    DeleteSAs(session);
    EXPECT_TRUE(GetSAs(session).empty());
    AddSA(session, "Contact School");
    EXPECT_EQ(GetSAs(session), (std::vector<std::string>{"Contact School-1"}));
}

// Deleting resets the order: Alpha, added again after Mid, now follows it.
TEST_F(CharacterStore, ListsKeepInsertionOrderAfterDeletingAndAddingAgain) {
    AddSkill(session, "Zeta");
    AddSkill(session, "Alpha");
    DeleteSkills(session);
    AddSkill(session, "Mid");
    AddSkill(session, "Alpha");
    AddSkill(session, "Zeta");
    EXPECT_EQ(GetSkills(session), (std::vector<std::string>{"Mid-1", "Alpha-1", "Zeta-1"}));
}

TEST_F(CharacterStore, ChangesSurviveTheProgramDyingRightAfterThem) {
    // A child process makes two changes and dies at once, without closing
    // the store; whatever an operation has returned from must be in the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveInt(session, key::kCash, 25000);
        AddSkill(session, "Pilot");
        // _exit skips atexit handlers and static destructors, so nothing closes the store after
        // the two calls return.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit shows that the child reached _exit after both calls.
    ASSERT_TRUE(WIFEXITED(status));

    // A separate connection reads the file directly, so nothing the fixture's session holds can
    // stand in for what is on disk.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // A single row carries both values. A missing row makes a subquery NULL, which
    // sqlite3_column_int reads as 0, and the checks below would then fail.
    const std::string sql = std::string("SELECT (SELECT Value FROM Characteristics WHERE Attribute='") + key::kCash +
                            "'), (SELECT Level FROM Skills WHERE Skill='Pilot')";
    sqlite3_prepare_v2(other, sql.c_str(), -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 25000);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

TEST_F(CharacterStore, BulkAddsMatchRepeatedAddsInConstantTime) {
    SaveInt(session, key::kIntelligence, 7);
    SaveInt(session, key::kEducation, 8);
    // A bulk add of n levels equals n single adds in one step. A sum past INT_MAX, here
    // 4000000000, is held at 2147483647.
    zv::store::addSkillTimes(session, "Pilot", 2000000000);
    EXPECT_EQ(SkillLevel(session, "Pilot"), 2000000000);
    zv::store::addSkillTimes(session, "Pilot", 2000000000);  // held within range, not wrapped
    EXPECT_EQ(SkillLevel(session, "Pilot"), 2147483647);
    // The bulk add that passes 15 logs the limit line once; the second add logs nothing.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"***Max Skill Level Limit Reached!***"}));

    // The ship stays at 1 even with a count of 5, and a count of 0 adds no row.
    zv::store::addBenefitTimes(session, "Zelvar Ship", 5);
    zv::store::addBenefitTimes(session, "Low Passage", 3);
    zv::store::addSATimes(session, "Ship School", 0);
    EXPECT_EQ(GetBenefits(session), (std::vector<std::string>{"Zelvar Ship-1", "Low Passage-3"}));
    EXPECT_TRUE(GetSAs(session).empty());
}

TEST_F(CharacterStore, AnInMemoryStoreWorksLikeTheFileAndLeavesTheFileAlone) {
    SaveInt(session, key::kStrength, 4);
    {
        zv::store::MemoryStore memory;
        ASSERT_TRUE(memory.ok());
        // Points the store at the in-memory database, so the following saves and adds go there and
        // not to the file.
        Module1::chardbFile = memory.path();
        SaveInt(session, key::kStrength, 11);
        AddSkill(session, "Pilot");
        AddBenefit(session, "Zelvar Ship");
        AddBenefit(session, "Zelvar Ship");
        EXPECT_EQ(GetInt(session, key::kStrength), 11);
        EXPECT_EQ(GetSkills(session), (std::vector<std::string>{"Pilot-1"}));
        EXPECT_EQ(GetBenefits(session), (std::vector<std::string>{"Zelvar Ship-1"}));
        reconnect();
    }
    // Pointing back at the file shows the earlier Strength of 4 and no skills, so the in-memory
    // changes never reached it.
    Module1::chardbFile = storePath.string();
    EXPECT_EQ(GetInt(session, key::kStrength), 4);
    EXPECT_TRUE(GetSkills(session).empty());
    EXPECT_TRUE(failures().empty());
}
