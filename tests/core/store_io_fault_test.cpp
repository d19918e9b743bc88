// A store whose disk fills up or fails: each failed change is reported, is
// not half written, and the store works again once the fault is gone.
#include <gtest/gtest.h>

#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"
#include "tests/support/fault_vfs.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::test::CoreFixture;
using zv::test::FaultVfs;

class StoreIoFault : public CoreFixture {};

TEST_F(StoreIoFault, FailedWritesAreReportedAndLeaveTheOldValue) {
    struct Case {
        const char* name;
        int code;
        const char* report;
    };
    const Case cases[] = {
        {"disk full", SQLITE_FULL, "Database Error: 13\n\ndatabase or disk is full"},
        {"write error", SQLITE_IOERR_WRITE, "Database Error: 10\n\ndisk I/O error"},
    };
    for (const auto& c : cases) {
        reconnect();
        FaultVfs vfs;
        SaveInt(session, key::kCash, 100);
        DeleteSkills(session);
        AddSkill(session, "Pilot");
        failures().clear();

        vfs.failWritesAfter(0, c.code);
        SaveInt(session, key::kCash, 999);
        AddSkill(session, "Pilot");
        AddSkill(session, "Computer");
        ASSERT_FALSE(failures().empty()) << c.name;
        EXPECT_EQ(failures().front(), c.report) << c.name;

        vfs.heal();
        failures().clear();
        EXPECT_EQ(GetInt(session, key::kCash), 100) << c.name << ": the failed change left no trace";
        EXPECT_EQ(GetSkills(session), (std::vector<std::string>{"Pilot-1"})) << c.name;
        SaveInt(session, key::kCash, 7);
        EXPECT_EQ(GetInt(session, key::kCash), 7) << c.name << ": the store works again";
        EXPECT_TRUE(failures().empty()) << c.name;
        reconnect();
    }
}

TEST_F(StoreIoFault, FailedSyncAtCheckpointLosesNoCommittedChange) {
    // Commits go to the write-ahead log; only the checkpoints that copy it
    // into the store sync. A checkpoint that fails leaves the log in place,
    // so every committed change must still be there afterwards.
    reconnect();
    FaultVfs vfs;
    SaveInt(session, key::kStrength, 4);
    vfs.failSyncsAfter(0);
    for (int i = 0; i <= 2500; ++i) SaveInt(session, key::kCash, i);  // passes several checkpoints
    vfs.heal();
    reconnect();
    EXPECT_EQ(GetInt(session, key::kStrength), 4);
    EXPECT_EQ(GetInt(session, key::kCash), 2500);
    EXPECT_TRUE(failures().empty());
}
