// The rules read once into tables answer every lookup exactly as a query on
// the file does, and the tables follow the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "rules/rule_book.hpp"
#include "rules/rules_tables.hpp"
#include "store/session.hpp"
#include "tests/support/core_fixture.hpp"

namespace fs = std::filesystem;
using namespace zv;
using namespace zv::store;
using zv::test::CoreFixture;

namespace {

// The file read by SQL, with the statements the lookups answer: what a lookup
// gives when the file is queried directly.
class Oracle {
public:
    // The file is opened read-only, and the result of the open is not checked here. Copying is
    // deleted, so the destructor closes the handle exactly once.
    explicit Oracle(const fs::path& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Oracle() { sqlite3_close(db_); }
    Oracle(const Oracle&) = delete;
    Oracle& operator=(const Oracle&) = delete;

    using Bind = std::function<void(sqlite3_stmt*)>;

    // Every row's first column as text.
    std::vector<std::string> texts(const std::string& sql, const Bind& bind = {}) const {
        // A failed prepare is reported but the method carries on. Each row's text is built from
        // its pointer and byte count, so a NULL column reads as an empty string. column_text is
        // called before column_bytes, so the length counts the value's text form.
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        if (bind) bind(stmt);
        std::vector<std::string> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    // text returns "" both when there is no row and when the first row holds NULL or empty text,
    // so the query side cannot tell these apart.
    std::string text(const std::string& sql, const Bind& bind) const {
        const auto rows = texts(sql, bind);
        return rows.empty() ? std::string() : rows.front();
    }
    // The first row's first column as a whole number, clamped to int.
    int number(const std::string& sql, const Bind& bind) const {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        bind(stmt);
        const long long value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
        sqlite3_finalize(stmt);
        return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }

    // The keys to try on a column: every stored value, its letter-case
    // variants, and names no row has.
    std::vector<std::string> keys(const std::string& table, const std::string& column) const {
        // The empty name, an absent name and É/é are always tried. The upper- and lowercase copies
        // change only ASCII bytes, so accented letters keep their case. The trailing-space copy
        // must not match its row. The set removes duplicates and keeps keys sorted.
        std::set<std::string> keys{"", "No Such Name", "É", "é"};
        for (const std::string& stored : texts("SELECT DISTINCT " + column + " FROM " + table)) {
            keys.insert(stored);
            std::string upper = stored, lower = stored;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            keys.insert(upper);
            keys.insert(lower);
            keys.insert(stored + " ");
        }
        return {keys.begin(), keys.end()};
    }

private:
    sqlite3* db_ = nullptr;
};

// Both parameters are always bound. On a statement with only ?1, SQLite refuses the second bind
// and the result is ignored, so one binder serves one-key and two-key queries. The lambda holds
// its own copies of both strings.
Oracle::Bind texts(const std::string& a, const std::string& b = {}) {
    return [a, b](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    };
}
// The key is bound at ?1 and the roll as an integer at ?2.
Oracle::Bind textAndRoll(const std::string& a, int roll) {
    return [a, roll](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, roll);
    };
}
// The roll, or list position, is bound as an integer at ?1.
Oracle::Bind roll(int roll) {
    return [roll](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 1, roll); };
}

// Each rolled table and roll-keyed lookup is probed at all 17 rolls from -2 through 14.
constexpr int kRollsFrom = -2, kRollsTo = 14;

// Every lookup against its statement, for every key the file has and some it
// has not; returns how many comparisons were made.
int compareEveryLookup(Session& session, const Oracle& sql) {
    int compared = 0;
    // same counts each comparison, and the count is returned so the caller can require enough of
    // them.
    const auto same = [&](const auto& table, const auto& query, const std::string& what) {
        ++compared;
        EXPECT_EQ(table, query) << what;
    };

    using Target = std::optional<int> (*)(Session&, const std::string&, const std::string&);
    // A failed lookup becomes -1000. The query side reads a missing row as 0, so a key no row has
    // must come back from the lookup as 0, not empty.
    const struct {
        const char* table;
        Target lookup;
    } targets[] = {{"SurvivalRoll", rules::survivalTarget},
                   {"PromotionRoll", rules::promotionTarget},
                   {"SkillsRoll", rules::skillsTarget}};
    // Every Office key is paired with every Assignment key from the same table. NOCASE folds only
    // ASCII letters, and ORDER BY rowid LIMIT 1 means that among rows differing only in case the
    // lowest rowid answers: of ('survey', 'BASE', 3) and ('Survey', 'Base', 4), the first inserted
    // wins.
    for (const auto& target : targets)
        for (const std::string& office : sql.keys(target.table, "Office"))
            for (const std::string& duty : sql.keys(target.table, "Assignment"))
                same(target.lookup(session, office, duty).value_or(-1000),
                     sql.number(std::string("SELECT Roll FROM ") + target.table +
                                    " WHERE Office = ?1 COLLATE NOCASE AND Assignment = ?2 COLLATE NOCASE ORDER "
                                    "BY rowid LIMIT 1",
                                texts(office, duty)),
                     std::string(target.table) + " " + office + " / " + duty);

    using Rolled = std::optional<std::string> (*)(Session&, const std::string&, int);
    const struct {
        const char* table;
        const char* key;
        const char* entry;
        Rolled lookup;
    } rolled[] = {{"SchoolAssignment", "Office", "School", rules::schoolAssignment},
                  {"Schools", "School", "Skill", rules::schoolSkill},
                  {"ZelvarSkills", "Category", "Skill", rules::skillTableEntry}};
    // Names compare without case, but the roll is bound as an integer and compared with plain '='.
    // Rolls stored as '2', 3.0, 4.5, 'abc' or 5000000000 match only where SQLite's comparison says
    // so, and the tables must agree.
    for (const auto& table : rolled)
        for (const std::string& name : sql.keys(table.table, table.key))
            for (int r = kRollsFrom; r <= kRollsTo; ++r)
                same(table.lookup(session, name, r).value_or("(failed)"),
                     sql.text(std::string("SELECT ") + table.entry + " FROM " + table.table + " WHERE " + table.key +
                                  " = ?1 COLLATE NOCASE AND Roll = ?2 ORDER BY rowid LIMIT 1",
                              textAndRoll(name, r)),
                     std::string(table.table) + " " + name + " " + std::to_string(r));

    // Material and Cash are keyed by roll alone; an absent roll gives "" and 0 on the query side.
    for (int r = kRollsFrom; r <= kRollsTo; ++r) {
        same(rules::materialBenefit(session, r).value_or("(failed)"),
             sql.text("SELECT Benefit FROM Material WHERE Roll = ?1 ORDER BY rowid LIMIT 1", roll(r)),
             "Material " + std::to_string(r));
        same(rules::cashBenefit(session, r).value_or(-1),
             sql.number("SELECT Benefit FROM Cash WHERE Roll = ?1 ORDER BY rowid LIMIT 1", roll(r)),
             "Cash " + std::to_string(r));
    }

    // Positions below 1 expect "" without any query. OFFSET ?1 - 1 makes position 1 the first row
    // in Social or Rank order, and positions past the last row give no row, hence "". Type is
    // compared with plain '=', so the 'administrator' row is not an Administrator rank.
    for (int position = -1; position <= 40; ++position) {
        const auto at = [&](const std::string& query) {
            return position < 1 ? std::string() : sql.text(query, roll(position));
        };
        same(rules::nobleTitle(session, false, position).value_or("(failed)"),
             at("SELECT Male FROM Nobility ORDER BY Social LIMIT 1 OFFSET ?1 - 1"), "Male title");
        same(rules::nobleTitle(session, true, position).value_or("(failed)"),
             at("SELECT Female FROM Nobility ORDER BY Social LIMIT 1 OFFSET ?1 - 1"), "Female title");
        same(rules::rankTitle(session, true, position).value_or("(failed)"),
             at("SELECT Title FROM Ranks WHERE Type = 'Administrator' ORDER BY Rank LIMIT 1 OFFSET ?1 - 1"),
             "Administrator rank");
        same(rules::rankTitle(session, false, position).value_or("(failed)"),
             at("SELECT Title FROM Ranks WHERE Type = 'Ordinary' ORDER BY Rank LIMIT 1 OFFSET ?1 - 1"),
             "Ordinary rank");
    }

    // Office skill sets are ordered by Roll and then rowid, so the added rolls 0 and -1 come
    // before roll 1.
    for (const std::string& category : sql.keys("ZelvarSkills", "Category"))
        same(rules::officeSkillSet(session, category).value_or(std::vector<std::string>{"(failed)"}),
             sql.texts("SELECT Skill FROM ZelvarSkills WHERE Category = ?1 COLLATE NOCASE ORDER BY Roll, rowid",
                       texts(category)),
             "office skills of " + category);
    // ORDER BY Name uses byte order, so 'Zz' sorts before 'aa' and accented names come after ASCII
    // ones.
    for (const std::string& generic : sql.keys("Skills", "Special"))
        same(
            rules::skillSet(session, generic).value_or(std::vector<std::string>{"(failed)"}),
            sql.texts("SELECT Name FROM Skills WHERE Special = ?1 COLLATE NOCASE ORDER BY Name, rowid", texts(generic)),
            "skills of " + generic);
    const std::vector<std::string> failed{"(failed)"};
    same(rules::allSkills(session).value_or(failed), sql.texts("SELECT Name FROM Skills ORDER BY Name, rowid"), "all");
    // Both sets use a case-sensitive '=' and no ORDER BY, so the 'blade combat' and 'GUN COMBAT'
    // rows are left out and the order is whatever the query returns.
    same(rules::bladeSet(session).value_or(failed), sql.texts("SELECT Name FROM Skills WHERE Special='Blade Combat'"),
         "blades");
    same(rules::gunSet(session).value_or(failed), sql.texts("SELECT Name FROM Skills WHERE Special='Gun Combat'"),
         "guns");
    // Kind is compared exactly, so the 'male' row is not among men's names. Sex::None takes both
    // kinds interleaved in rowid order.
    same(rules::givenNames(session, Sex::Male).value_or(failed),
         sql.texts("SELECT Name FROM Names WHERE Kind = 'Male' ORDER BY rowid"), "men's names");
    same(rules::givenNames(session, Sex::Female).value_or(failed),
         sql.texts("SELECT Name FROM Names WHERE Kind = 'Female' ORDER BY rowid"), "women's names");
    same(rules::givenNames(session, Sex::None).value_or(failed),
         sql.texts("SELECT Name FROM Names WHERE Kind IN ('Male', 'Female') ORDER BY rowid"), "given names");
    same(rules::familyNames(session).value_or(failed),
         sql.texts("SELECT Name FROM Names WHERE Kind = 'Family' ORDER BY rowid"), "family names");

    const struct {
        const char* table;
        const char* key;
        std::optional<std::string> (*lookup)(Session&, const std::string&);
    } described[] = {{"Skills", "Name", rules::skillDescription},
                     {"Blades", "Blade", rules::bladeDescription},
                     {"Guns", "Gun", rules::gunDescription}};
    // Each description lookup uses NOCASE with the first rowid, so of 'DAGGER' and 'Dagger' the
    // earlier row's description answers.
    for (const auto& table : described)
        for (const std::string& name : sql.keys(table.table, table.key))
            same(table.lookup(session, name).value_or("(failed)"),
                 sql.text(std::string("SELECT Description FROM ") + table.table + " WHERE " + table.key +
                              " = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
                          texts(name)),
                 std::string(table.table) + " " + name);
    return compared;
}

}  // namespace

// CoreFixture supplies the session, the rules and store paths, execOn and failures().
class RuleBookTables : public CoreFixture {};

// On the shipped file, and on one holding what a hand-edited file may: rows
// that differ only in letter case, repeated keys, rolls stored as text or as
// a real, NULLs, ties in the order column, letters beyond ASCII (which keep
// their case).
TEST_F(RuleBookTables, EveryLookupAnswersAsTheQueryOnTheFileDoes) {
    const struct {
        const char* file;
        const char* edit;
    } files[] = {
        {"shipped", ""},
        {"edited by hand",
         "INSERT INTO SurvivalRoll VALUES ('survey', 'BASE', 3), ('Survey', 'Base', 4), ('Émigré', 'Base', 5), "
         "('émigré', 'base', 6);"
         "INSERT INTO SchoolAssignment VALUES ('Survey', '2', 'Text Two'), ('Survey', 3.0, 'Real Three'), "
         "('SURVEY', 4, 'Upper Four'), ('Survey', 4.5, 'Half'), ('Survey', 'abc', 'Not A Roll'), "
         "('Survey', 5000000000, 'Huge');"
         "INSERT INTO Schools VALUES ('ship', 1, 'Lower Ship One'), ('Ship', 99, 'Far');"
         "INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 1, 'Second One'), ('Zelvar Life', 0, 'Zero'), "
         "('zelvar life', -1, 'Minus');"
         "INSERT INTO Material VALUES ('6', 'Text Six'), (2, 'Second Two');"
         "INSERT INTO Cash VALUES (1, 5), ('7', 7), (3, 'abc'), (4, 9000000000);"
         "INSERT INTO Nobility VALUES (11, 'Tie M', 'Tie F'), (0, 'First M', 'First F');"
         "INSERT INTO Ranks VALUES ('administrator', 1, 'Lower Case Type'), ('Ordinary', 1, 'Tied Rank');"
         "INSERT INTO Skills VALUES ('pilot', 'lower pilot', 'Vehicle'), ('Émile', 'e', 'Blade Combat'), "
         "('émile', 'e2', 'blade combat'), ('Zz', '', 'GUN COMBAT'), ('aa', 'x', 'Gun Combat');"
         "INSERT INTO Blades VALUES ('DAGGER', 'upper'), ('Dagger', 'second');"
         "INSERT INTO Names VALUES ('male', 'Lowercase Kind'), ('Male', 'Zed'), ('Family', 'Ébène');"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        // The shipped case runs first with no edit. The edit is then applied to the same file, so
        // the second case sees the shipped rows plus the added ones, and the oracle opens after
        // the edit.
        if (*file.edit) execOn(rulesPath, file.edit);
        const Oracle sql(rulesPath);
        // More than 2000 comparisons guards against key lists that came back nearly empty, as they
        // would if the oracle read nothing.
        EXPECT_GT(compareEveryLookup(session, sql), 2000);
        EXPECT_TRUE(failures().empty()) << failures().front();
    }
}

// Sessions on one file share its tables; a file changed in place (even to
// the same size) or replaced is read again by the next session, and by this
// one once it lets go of its tables; two threads asking at once get the same.
TEST_F(RuleBookTables, TablesAreSharedWhileTheFileStaysTheSame) {
    // A lookup runs first so the session loads its tables; the shared pointer is then compared by
    // identity.
    const auto tablesOf = [](Session& other) {
        EXPECT_TRUE(rules::survivalTarget(other, "Survey", "Base").has_value());
        return other.ruleBook();
    };
    ASSERT_TRUE(rules::survivalTarget(session, "Survey", "Base").has_value());
    const auto first = session.ruleBook();
    ASSERT_NE(first, nullptr);
    Session second(storePath.string(), rulesPath.string());
    EXPECT_EQ(tablesOf(second), first) << "the same file is read once";

    // Changed in place: same name, same size.
    const auto size = fs::file_size(rulesPath);
    const int before = rules::survivalTarget(session, "Survey", "Base").value();
    execOn(rulesPath, "UPDATE SurvivalRoll SET Roll = 12 WHERE Office = 'Survey'");
    ASSERT_EQ(fs::file_size(rulesPath), size);
    // The second session keeps the pointer it already holds. The third, opened after the change,
    // must get new tables.
    EXPECT_EQ(second.ruleBook(), first) << "a session keeps the tables it plays by";
    Session third(storePath.string(), rulesPath.string());
    EXPECT_NE(tablesOf(third), first);
    EXPECT_EQ(rules::survivalTarget(session, "Survey", "Base"), 12) << "read again once let go (execOn lets go)";
    // Ensures the update changed the answer, so reading 12 above proves the file was read again.
    EXPECT_NE(before, 12);

    // Replaced by another file under the same name.
    const fs::path other = folder / "other.rsd";
    // The copy is edited and renamed over the rules path, so the file is replaced rather than
    // written in place. disconnect drops the session's tables, so its next lookup reads the new
    // file and sees 11.
    fs::copy_file(rulesPath, other);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "UPDATE SurvivalRoll SET Roll = 11 WHERE Office = 'Survey'", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    fs::rename(other, rulesPath);
    rules::disconnect(session);
    EXPECT_EQ(rules::survivalTarget(session, "Survey", "Base"), 11);

    // Two threads asking at once.
    const auto now = session.ruleBook();
    std::shared_ptr<const rules::RuleBook> seen[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i)
        threads[i] = std::thread([&, i] {
            Session own(storePath.string(), rulesPath.string());
            // Each thread opens its own session, and seen[i] is set only when the lookup gives 11.
            // A thread that read stale tables or failed leaves a null pointer, which then fails
            // the comparison. Each thread writes only its own index, and both are read after join.
            if (rules::survivalTarget(own, "Survey", "Base") == 11) seen[i] = own.ruleBook();
        });
    for (auto& thread : threads) thread.join();
    // Both threads must get the very table set the main session holds, not merely equal answers.
    EXPECT_EQ(seen[0], now);
    EXPECT_EQ(seen[1], now);
    EXPECT_TRUE(failures().empty());
}
