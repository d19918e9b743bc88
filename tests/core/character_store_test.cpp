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
namespace key = zv::key;
using zv::test::CoreFixture;

class CharacterStore : public CoreFixture {};

TEST_F(CharacterStore, NamedValuesIgnoreCaseAndMissingKeysAreDropped) {
    SaveInt(key::kStrength, 9);
    EXPECT_EQ(GetInt("strength"), 9);
    EXPECT_EQ(GetInt("STRENGTH"), 9);
    SaveBool("administrator", true);
    EXPECT_TRUE(GetBool(key::kAdministrator));
    SaveStr("OFFICE", "Survey");
    EXPECT_EQ(GetStr(key::kOffice), "Survey");

    SaveInt("NoSuchKey", 5);  // no row: nothing is written, nothing reported
    EXPECT_EQ(GetInt("NoSuchKey"), 0);
    SaveBool("NoSuchFlag", true);
    EXPECT_FALSE(GetBool("NoSuchFlag"));
    EXPECT_TRUE(failures().empty());
}

TEST_F(CharacterStore, EveryKeyRowShipsAtItsResetValue) {
    for (const char* key : key::kIntegers) {
        SaveInt(key, 7);
        EXPECT_EQ(GetInt(key), 7) << key;
    }
    for (const char* key : key::kFlags) {
        SaveBool(key, true);
        EXPECT_TRUE(GetBool(key)) << key;
    }
    EXPECT_TRUE(GetSkills().empty());
    EXPECT_TRUE(GetBenefits().empty());
    EXPECT_TRUE(GetSAs().empty());
}

TEST_F(CharacterStore, SkillsCountLevelsInFirstAddedOrder) {
    AddSkill("Gun Combat");
    AddSkill("Pilot");
    AddSkill("gun combat");
    AddSkill("Gun Combat");
    EXPECT_EQ(SkillLevel("Gun Combat"), 3);
    EXPECT_EQ(SkillLevel("PILOT"), 1);
    EXPECT_EQ(SkillLevel("Computer"), 0);
    EXPECT_EQ(GetSkills(), (std::vector<std::string>{"Gun Combat-3", "Pilot-1"}));
}

TEST_F(CharacterStore, SkillListCutsNamesTo24Characters) {
    AddSkill("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");                // 30 characters
    AddSkill("\xC3\xA9" + std::string(23, 'x') + "\xC3\xA9");  // 25 characters, accented at both ends
    const auto skills = GetSkills();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0], "ABCDEFGHIJKLMNOPQRSTUVWX-1");
    EXPECT_EQ(skills[1], "\xC3\xA9" + std::string(23, 'x') + "-1");
}

TEST_F(CharacterStore, SkillLimitIsLoggedOnlyWhenTheTotalReachesItExactly) {
    SaveInt(key::kIntelligence, 7);
    SaveInt(key::kEducation, 8);
    for (int i = 0; i < 14; ++i) AddSkill(i % 2 ? "Pilot" : "Computer");
    EXPECT_TRUE(logLines().empty());
    AddSkill("Pilot");  // fifteenth level
    EXPECT_EQ(logLines(), (std::vector<std::string>{"***Max Skill Level Limit Reached!***"}));
    AddSkill("Pilot");  // beyond the limit: no second line
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(CharacterStore, GamblingCountsAtAnyLevelAndGoesWithDeletion) {
    EXPECT_FALSE(HasGambling());
    AddSkill("gambling");
    EXPECT_TRUE(HasGambling());
    DeleteSkills();
    EXPECT_FALSE(HasGambling());
    EXPECT_TRUE(GetSkills().empty());
}

TEST_F(CharacterStore, TheShipIsHeldOnceOtherBenefitsCount) {
    AddBenefit("Zelvar Ship");
    AddBenefit("Low Passage");
    AddBenefit("zelvar ship");
    AddBenefit("Low Passage");
    EXPECT_EQ(GetBenefits(), (std::vector<std::string>{"Zelvar Ship-1", "Low Passage-2"}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Zelvar Ship already earned"}));
    EXPECT_TRUE(HasBenefit("low passage"));
    EXPECT_FALSE(HasBenefit("Blade"));
    DeleteBenefits();
    EXPECT_TRUE(GetBenefits().empty());
}

TEST_F(CharacterStore, SpecialAssignmentsCountAndClear) {
    AddSA("Ship School");
    AddSA("Field Training");
    AddSA("Ship School");
    EXPECT_EQ(GetSAs(), (std::vector<std::string>{"Ship School-2", "Field Training-1"}));
    DeleteSAs();
    EXPECT_TRUE(GetSAs().empty());
    AddSA("Contact School");
    EXPECT_EQ(GetSAs(), (std::vector<std::string>{"Contact School-1"}));
}

TEST_F(CharacterStore, ListsKeepInsertionOrderAfterDeletingAndAddingAgain) {
    AddSkill("Zeta");
    AddSkill("Alpha");
    DeleteSkills();
    AddSkill("Mid");
    AddSkill("Alpha");
    AddSkill("Zeta");
    EXPECT_EQ(GetSkills(), (std::vector<std::string>{"Mid-1", "Alpha-1", "Zeta-1"}));
}

TEST_F(CharacterStore, ChangesSurviveTheProgramDyingRightAfterThem) {
    // A child process makes two changes and dies at once, without closing
    // the store; whatever an operation has returned from must be in the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveInt(key::kCash, 25000);
        AddSkill("Pilot");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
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
    SaveInt(key::kIntelligence, 7);
    SaveInt(key::kEducation, 8);
    zv::store::addSkillTimes("Pilot", 2000000000);
    EXPECT_EQ(SkillLevel("Pilot"), 2000000000);
    zv::store::addSkillTimes("Pilot", 2000000000);  // held within range, not wrapped
    EXPECT_EQ(SkillLevel("Pilot"), 2147483647);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"***Max Skill Level Limit Reached!***"}));

    zv::store::addBenefitTimes("Zelvar Ship", 5);
    zv::store::addBenefitTimes("Low Passage", 3);
    zv::store::addSATimes("Ship School", 0);
    EXPECT_EQ(GetBenefits(), (std::vector<std::string>{"Zelvar Ship-1", "Low Passage-3"}));
    EXPECT_TRUE(GetSAs().empty());
}

TEST_F(CharacterStore, AnInMemoryStoreWorksLikeTheFileAndLeavesTheFileAlone) {
    SaveInt(key::kStrength, 4);
    {
        zv::MemoryStore memory;
        ASSERT_TRUE(memory.ok());
        Module1::chardbFile = memory.path();
        SaveInt(key::kStrength, 11);
        AddSkill("Pilot");
        AddBenefit("Zelvar Ship");
        AddBenefit("Zelvar Ship");
        EXPECT_EQ(GetInt(key::kStrength), 11);
        EXPECT_EQ(GetSkills(), (std::vector<std::string>{"Pilot-1"}));
        EXPECT_EQ(GetBenefits(), (std::vector<std::string>{"Zelvar Ship-1"}));
        reconnect();
    }
    Module1::chardbFile = storePath.string();
    EXPECT_EQ(GetInt(key::kStrength), 4);
    EXPECT_TRUE(GetSkills().empty());
    EXPECT_TRUE(failures().empty());
}
