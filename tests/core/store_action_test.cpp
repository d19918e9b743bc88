// A user action is one change of the store: a disk fault anywhere in a
// whole-term Continue leaves the store exactly as before the click, is
// reported once, and the same click works once the fault is gone.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "store/store_keys.hpp"
#include "tests/core/wizard_fixture.hpp"
#include "tests/support/fault_vfs.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;

namespace {

class StoreAction : public WizardFixture {
protected:
    // Every row of every table of the store file, in stored order.
    std::string storeRows() {
        reconnect();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::string rows;
        for (const char* table :
             {"Characteristics", "Booleans", "Strings", "Skills", "Benefits", "SpecialAssignments"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str(), -1, &stmt,
                               nullptr);
            rows += std::string(table) + ":";
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const auto* text = sqlite3_column_text(stmt, c);
                    rows += std::string(" ") + (text ? reinterpret_cast<const char*>(text) : "NULL");
                }
            rows += "\n";
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }

    // A plain character enlisting (Communications), then a first term whose
    // four years pass without event, all in one Continue.
    void enlistAndScriptTheTerm() {
        rollCharacter({});
        wizard.choose(ChoiceGroup::College, 1);
        scriptTheTerm();
    }
    void scriptTheTerm() { script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)}); }
};

TEST_F(StoreAction, AFaultPartWayThroughAWholeTermLeavesTheStoreAsBeforeTheClick) {
    // The term's changes reach the file as one commit of several pages; the
    // fault hits the first page, one in the middle, or the last ones.
    for (const int okWrites : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE("writes before the fault: " + std::to_string(okWrites));
        enlistAndScriptTheTerm();
        const std::string before = storeRows();
        failures().clear();

        {
            FaultVfs vfs;
            reconnect();  // the store now goes through the faulty layer
            vfs.failWritesAfter(okWrites, SQLITE_FULL);
            wizard.pressContinue();
            vfs.heal();
            if (failures().empty()) {
                // The commit needed no more than okWrites writes: it went through.
                EXPECT_EQ(wizard.page(), Page::Reenlist);
                reconnect();
                continue;
            }
            reconnect();
        }
        ASSERT_EQ(failures().size(), 1u) << "reported once";
        EXPECT_EQ(failures().front(), "Database Error: 13\n\ndatabase or disk is full");
        EXPECT_EQ(storeRows(), before) << "nothing of the click is left in the store";
        EXPECT_EQ(wizard.page(), Page::College) << "the page is the one the click started from";

        failures().clear();
        while (dice.remaining() > 0) dice.rollDie();
        scriptTheTerm();
        wizard.pressContinue();
        EXPECT_TRUE(failures().empty());
        EXPECT_EQ(wizard.page(), Page::Reenlist) << "the same click works again";
        EXPECT_EQ(Module1::GetInt(session, key::kAge), 22);
        EXPECT_EQ(Module1::GetInt(session, key::kTerm), 1);
    }
}

TEST_F(StoreAction, NestedActionsCommitOnceAtTheOutermostEnd) {
    reconnect();
    {
        store::Action outer(session);
        Module1::SaveInt(session, key::kCash, 5);
        {
            store::Action inner(session);
            Module1::AddSkill(session, "Pilot");
            EXPECT_TRUE(inner.commit());
        }
        // Not yet in the file: another connection still sees the old value.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(storePath.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM Skills", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(other);
        EXPECT_TRUE(outer.commit());
    }
    reconnect();
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 5);
    EXPECT_EQ(Module1::GetSkills(session), std::vector<std::string>{"Pilot-1"});
    EXPECT_TRUE(failures().empty());
}

TEST_F(StoreAction, AfterAFailureTheRestOfTheActionDoesNothingAndIsNotReportedAgain) {
    execOn(storePath, "DROP TABLE Benefits");
    {
        store::Action action(session);
        Module1::SaveInt(session, key::kCash, 9);
        Module1::AddBenefit(session, "Blade");  // fails: no such table
        Module1::SaveInt(session, key::kAge, 30);
        Module1::AddSkill(session, "Pilot");
        EXPECT_FALSE(action.commit());
    }
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(failures().front(), "Database Error: 1\n\nno such table: Benefits");
    failures().clear();
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 0) << "the change before the failure went too";
    EXPECT_EQ(Module1::GetInt(session, key::kAge), 0);
    EXPECT_TRUE(Module1::GetSkills(session).empty());
    EXPECT_TRUE(failures().empty());
}

}  // namespace
