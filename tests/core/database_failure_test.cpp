// What the user sees when a database file is missing or damaged: one report
// per failed operation, the operation's empty result, and no crash.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/resource_files.hpp"
#include "store/store_file.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::test::CoreFixture;

// Adds nothing to CoreFixture; the tests only need its session, paths, failure list and
// reconnect().
class DatabaseFailure : public CoreFixture {};

namespace {

// Creates the store at `path` with its rows when no file is there; false when
// it cannot be created.
bool createStoreIfMissing(const std::string& path) {
    // Returns true when the file is already there and false when the existence check itself fails;
    // only a file confirmed absent gets created.
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) return !error;
    return zv::store::createStore(path);
}

}  // namespace

TEST_F(DatabaseFailure, MissingStoreReportsEachOperationAndReturnsEmpty) {
    // reconnect() makes the session let go of the store first, so deleting the file leaves the
    // next operation to open it afresh.
    reconnect();
    std::filesystem::remove(storePath);
    EXPECT_EQ(GetInt(session, key::kStrength), 0);
    EXPECT_FALSE(GetBool(session, key::kCollege));
    EXPECT_TRUE(GetSkills(session).empty());
    SaveInt(session, key::kStrength, 5);
    // Three reads and one save give four reports, one per operation; 14 is SQLite's "cannot open"
    // code.
    ASSERT_EQ(failures().size(), 4u);
    EXPECT_EQ(failures()[0], "Database Error: 14\n\nunable to open database file");
    EXPECT_FALSE(std::filesystem::exists(storePath)) << "an operation must never create the store";
}

TEST_F(DatabaseFailure, StoreIsRecreatedWithItsRowsWhenMissingAtStart) {
    reconnect();
    std::filesystem::remove(storePath);
    ASSERT_TRUE(createStoreIfMissing(storePath.string()));
    // A saved value reading back with no failures shows the re-created store has its rows.
    SaveInt(session, key::kEducation, 11);
    EXPECT_EQ(GetInt(session, key::kEducation), 11);
    EXPECT_TRUE(GetSkills(session).empty());
    EXPECT_TRUE(failures().empty());
    // An existing file is left alone.
    ASSERT_TRUE(createStoreIfMissing(storePath.string()));
    // Still 11 after the second call, so the existing file was not replaced by a fresh store.
    EXPECT_EQ(GetInt(session, key::kEducation), 11);
}

TEST_F(DatabaseFailure, DamagedStoreFilesAreReportedWithTheEnginesCode) {
    struct Case {
        const char* name;
        std::string content;
        const char* expected;
    };
    // An empty file opens as an empty database and fails on the missing table (code 1), while 4096
    // bytes of 'x' fail SQLite's header check (code 26).
    const Case cases[] = {
        {"empty file", "", "Database Error: 1\n\nno such table: Characteristics"},
        {"garbage", std::string(4096, 'x'), "Database Error: 26\n\nfile is not a database"},
    };
    for (const auto& c : cases) {
        // Cleared each round so front() is the first report of this case alone.
        failures().clear();
        reconnect();
        // Written after reconnect() so the damaged bytes are what the next operation opens.
        std::ofstream(storePath, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(GetInt(session, key::kStrength), 0) << c.name;
        ASSERT_FALSE(failures().empty()) << c.name;
        EXPECT_EQ(failures().front(), c.expected) << c.name;
    }
}

TEST_F(DatabaseFailure, MissingStoreTableIsReportedAndTheRestStillWorks) {
    // Only the Skills table is dropped; AddSkill and SkillLevel each hit it and report.
    execOn(storePath, "DROP TABLE Skills");
    AddSkill(session, "Pilot");
    EXPECT_EQ(SkillLevel(session, "Pilot"), 0);
    ASSERT_FALSE(failures().empty());
    EXPECT_EQ(failures().front(), "Database Error: 1\n\nno such table: Skills");
    failures().clear();
    SaveInt(session, key::kStrength, 6);  // the connection is reopened for the next operation
    EXPECT_EQ(GetInt(session, key::kStrength), 6);
    EXPECT_TRUE(failures().empty());
}

TEST_F(DatabaseFailure, RulesDatabaseIsNeverCreated) {
    reconnect();
    std::filesystem::remove(rulesPath);
    EXPECT_EQ(GetSkillDescription(session, "Pilot"), "");
    EXPECT_TRUE(GetAllSkills(session).empty());
    EXPECT_FALSE(zv::rules::survivalTarget(session, "Survey", "Base").has_value());
    // One report per rules call; rules failures carry the rules database's path after the engine's
    // message.
    ASSERT_EQ(failures().size(), 3u);
    EXPECT_EQ(failures()[0],
              "Database Error: 14\n\nunable to open database file\n\nRules database: " + rulesPath.string());
    EXPECT_FALSE(std::filesystem::exists(rulesPath));
    // Start-up says so once, naming the file to put back.
    EXPECT_NE(RulesDatabaseProblem(rulesPath.string()).find("missing:\n" + rulesPath.string()), std::string::npos);
    // The store path stands in only as a file that exists; an existing file gives an empty problem
    // text.
    EXPECT_EQ(RulesDatabaseProblem(storePath.string()), "") << "a file that is there";
}

TEST_F(DatabaseFailure, RulesTableMissingGivesReportAndNotFoundResult) {
    execOn(rulesPath, "DROP TABLE Guns");
    EXPECT_EQ(GetGunDescription(session, "anything"), "");
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(failures()[0], "Database Error: 1\n\nno such table: Guns\n\nRules database: " + rulesPath.string());
    failures().clear();
    // Guns is dropped but the gun set still comes back, so one missing table does not stop other
    // rules queries.
    EXPECT_FALSE(GetGunSet(session).empty()) << "other tables still answer";
    EXPECT_TRUE(failures().empty());
}

TEST_F(DatabaseFailure, StoreLockedByAnotherProgramIsReportedQuickly) {
    SaveInt(session, key::kCash, 10);
    reconnect();  // the program holds the store while it runs; here it has let go
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE makes the other connection hold a write lock, so the session's save fails
    // with SQLite's busy code 5.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SaveInt(session, key::kCash, 20);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(failures()[0], "Database Error: 5\n\ndatabase is locked");
    // The failed save of 20 left the earlier 10 in place.
    EXPECT_EQ(GetInt(session, key::kCash), 10);
}
