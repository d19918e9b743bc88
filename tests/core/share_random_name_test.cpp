// Random names: the row the scripted dice point at, for each sex, on a small
// table and on the shipped one; an empty or missing table changes nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "rules/rules_tables.hpp"
#include "share/random_name.hpp"
#include "tests/support/core_fixture.hpp"

namespace {

using namespace zv;
using namespace zv::store;

class ShareRandomName : public zv::test::CoreFixture {
protected:
    // Three female, two male and four family names, in this rowid order.
    void useSmallTable() {
        execOn(rulesPath,
               "DELETE FROM Names;"
               "INSERT INTO Names VALUES ('Female', 'Ana'), ('Female', 'Bry'), ('Male', 'Dal'),"
               " ('Female', 'Cal'), ('Male', 'Eno'),"
               " ('Family', 'Fenn'), ('Family', 'Gris'), ('Family', 'Hark'), ('Family', 'Ilby');");
    }
    std::string nthName(const std::string& kind, int position) {
        reconnect();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(rulesPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Name FROM Names WHERE Kind = ? ORDER BY rowid LIMIT 1 OFFSET ?", -1, &stmt,
                           nullptr);
        sqlite3_bind_text(stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, position);
        std::string name;
        if (sqlite3_step(stmt) == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return name;
    }
};

TEST_F(ShareRandomName, TheDicePickTheRowOfTheCharactersSex) {
    useSmallTable();
    const struct {
        Sex sex;
        std::vector<int> dice;
        const char* name;
    } cases[] = {
        // Three given names: a die 1-6 is kept whole (two of each); 5 is the
        // fifth number, position 4 of 0..5, so the second name.
        {Sex::Female, {5, 2}, "Bry Gris"},
        {Sex::Female, {6, 4}, "Cal Ilby"},
        // Four family names: 5 and 6 fall past the last whole multiple and
        // are rolled again.
        {Sex::Male, {1, 6, 5, 4}, "Dal Ilby"},
        {Sex::Male, {2, 1}, "Eno Fenn"},
        // No sex chosen: both sexes' names in stored order (Ana Bry Dal Cal Eno).
        {Sex::None, {6, 3, 3}, "Dal Hark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int die : c.dice) dice.die(die);
        header().setSex(c.sex);
        header().setText(HeaderField::Name, "Old Name");
        EXPECT_TRUE(share::fillRandomName(session));
        EXPECT_EQ(header().text(HeaderField::Name), c.name);
        EXPECT_EQ(dice.remaining(), 0u);
    }
    EXPECT_TRUE(failures().empty());
}

TEST_F(ShareRandomName, ShippedTableReadsSeveralDiceAsDigitsLowestFirst) {
    // A hundred names and more need three dice: 2,1,1 is 1 and 1,2,1 is 6.
    const struct {
        Sex sex;
        const char* kind;
    } sexes[] = {{Sex::Female, "Female"}, {Sex::Male, "Male"}};
    for (const auto& s : sexes) {
        dice.dice({2, 1, 1, 1, 2, 1});
        header().setSex(s.sex);
        ASSERT_TRUE(share::fillRandomName(session));
        EXPECT_EQ(header().text(HeaderField::Name), nthName(s.kind, 1) + " " + nthName("Family", 6));
        EXPECT_EQ(dice.remaining(), 0u);
    }
}

TEST_F(ShareRandomName, PositionsStayInRangeAndReachEveryRow) {
    for (int count : {1, 2, 5, 6, 7, 36, 110, 217}) {
        std::vector<int> seen(static_cast<size_t>(count));
        RandomDice random(static_cast<std::uint64_t>(count));
        session.setDice(&random);
        for (int i = 0; i < count * 60; ++i) {
            const int position = share::drawPosition(session, count);
            ASSERT_GE(position, 0);
            ASSERT_LT(position, count);
            ++seen[static_cast<size_t>(position)];
        }
        session.setDice(&dice);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << count;
    }
}

TEST_F(ShareRandomName, AnEmptyOrMissingTableLeavesTheNameAsItIs) {
    const char* damages[] = {
        "DELETE FROM Names",
        "DELETE FROM Names WHERE Kind = 'Family'",
        "DELETE FROM Names WHERE Kind = 'Female'",
        "DROP TABLE Names",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        TearDown();
        SetUp();
        execOn(rulesPath, damage);
        header().setSex(Sex::Female);
        header().setText(HeaderField::Name, "Kept Name");
        dice.dice({1, 1, 1, 1, 1, 1});
        EXPECT_FALSE(share::fillRandomName(session));
        EXPECT_EQ(header().text(HeaderField::Name), "Kept Name");
        EXPECT_TRUE(failures().empty()) << failures().front();
    }
}

}  // namespace
