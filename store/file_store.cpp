// The file store's operations over its kept-open connection.
#include "store/file_store.hpp"

#include <algorithm>
#include <climits>
#include <string_view>

#include "store/resource_files.hpp"

namespace zv::store {

namespace {

// One list's table together with its name column and count column, so that a single code path can
// serve the skills, benefits and assignments lists.
struct ListTable {
    const char* table;
    const char* nameColumn;
    const char* countColumn;
};
constexpr ListTable kSkills{"Skills", "Skill", "Level"};
constexpr ListTable kBenefits{"Benefits", "Benefit", "Number"};
constexpr ListTable kAssignments{"SpecialAssignments", "Assignment", "Number"};

// Each List value has its own case. The trailing return gives the skills table for any value
// outside those cases.
const ListTable& tableOf(List list) {
    switch (list) {
        case List::Skills: return kSkills;
        case List::Benefits: return kBenefits;
        case List::Assignments: return kAssignments;
    }
    return kSkills;
}

// Lookups take the first matching row in stored order, as a walk over the
// whole table would.
std::string findSql(const char* table, const char* keyColumn, const char* columns) {
    // For example, findSql("Characteristics", "Attribute", "Value") gives SELECT Value FROM
    // Characteristics WHERE Attribute = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1. Table and column
    // names are spliced in as text. The key is always bound as ?1.
    return std::string("SELECT ") + columns + " FROM " + table + " WHERE " + keyColumn +
           " = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1";
}

// The subquery picks the rowid of the first matching row, so only that row changes. When no row
// matches, the subquery is NULL and rowid = NULL matches nothing, so a key without a row is never
// written.
std::string saveSql(const char* table) {
    return std::string("UPDATE ") + table + " SET Value = ?2 WHERE rowid = (SELECT rowid FROM " + table +
           " WHERE Attribute = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1)";
}

// Reads a column through the Query accessor for the stored type. Any nonzero integer reads as
// true.
template <typename T>
T columnAs(const Query& query, int column);
template <>
int columnAs<int>(const Query& query, int column) {
    return query.intColumn(column);
}
template <>
bool columnAs<bool>(const Query& query, int column) {
    return query.intColumn(column) != 0;
}
template <>
std::string columnAs<std::string>(const Query& query, int column) {
    return query.textColumn(column);
}

// Every row of a named table, in stored order.
template <typename T>
bool readNamed(DbConnection& db, const char* table, std::vector<Named<T>>& into) {
    // Walks the table in rowid order. It returns false when the statement cannot be prepared.
    // Because next() ends the same way at the table's end as on a failed step, the connection
    // still being open is what tells a finished walk apart.
    Query query(db, std::string("SELECT Attribute, Value FROM ") + table + " ORDER BY rowid");
    if (!query.ok()) return false;
    while (query.next()) into.push_back({query.textColumn(0), columnAs<T>(query, 1)});
    return db.isOpen();
}

}  // namespace

// A store made without a file reads Module1::chardbFile on every call, so it follows that global
// whenever it is bound again.
const std::string& FileStore::file() const { return file_ ? *file_ : Module1::chardbFile; }

// Commits the action's transaction if one is open; false (reported) when
// the commit fails, which leaves the store as it was before the action.
bool FileStore::commitAction() {
    // begun is cleared before anything else, so the next connect() inside an action starts a new
    // transaction whatever the result here. An action that never connected has nothing to commit
    // and succeeds, unless it was marked failed.
    ActionState& state = action_;
    const bool wasBegun = state.begun;
    state.begun = false;
    if (state.failed) return false;
    if (!wasBegun) return true;
    if (!db_.isOpen()) return false;
    if (!db_.execute("COMMIT")) {
        db_.fail();  // closing rolls back what is left of it
        return false;
    }
    return true;
}

void FileStore::abandonAction() {
    ActionState& state = action_;
    // A ROLLBACK is sent only while a transaction is live. An action that already failed had its
    // connection closed, which rolled it back.
    if (state.begun && !state.failed && db_.isOpen() && !db_.execute("ROLLBACK"))
        db_.fail();  // closing rolls back what is left of it
    state.begun = false;
    state.failed = false;
    // The remembered skill total may include additions that were just rolled back, so it must be
    // read again.
    forgetRememberedTotals();
}

// The list indexes of resources/chardata.sql, for stores made before them.
// Best effort: a store that cannot take them still works, only slower.
bool FileStore::openWithIndexes() {
    // indexed_ is set before the index statements run, so they are tried once per file for this
    // store, not on every connect. Their failure is ignored.
    const std::string& path = file();
    if (!db_.connect(path)) return false;
    if (indexed_ == path) return true;
    indexed_ = path;
    (void)db_.execute(
        "CREATE INDEX IF NOT EXISTS SkillsByName ON Skills (Skill COLLATE NOCASE);"
        "CREATE INDEX IF NOT EXISTS BenefitsByName ON Benefits (Benefit COLLATE NOCASE);"
        "CREATE INDEX IF NOT EXISTS SpecialAssignmentsByName ON SpecialAssignments (Assignment COLLATE NOCASE);");
    return true;
}

bool FileStore::connect() {
    ActionState& state = action_;
    // Outside an action (depth 0), every operation only needs the connection open. Inside one, the
    // first operation opens it and begins the transaction, and every later one reuses it.
    if (state.depth == 0) return openWithIndexes();
    if (state.failed) return false;
    // A transaction was begun but the connection is now closed: an earlier operation failed and
    // closing rolled it back. From here until the action ends, every operation is refused.
    if (state.begun) {
        if (db_.isOpen()) return true;
        state.failed = true;  // an operation failed and its report is out
        return false;
    }
    if (!openWithIndexes()) {
        state.failed = true;
        return false;
    }
    // When BEGIN fails, the connection is closed and the action is marked failed, so nothing is
    // written outside a transaction.
    if (!db_.execute("BEGIN")) {
        db_.fail();
        state.failed = true;
        return false;
    }
    state.begun = true;
    return true;
}

void FileStore::disconnect() {
    // Commits a pending action before closing, because closing would roll it back. The commit's
    // result is not passed on.
    if (action_.begun) commitAction();
    db_.close();
}

// The statements' texts are built once: they key the prepared statements,
// and the store is asked thousands of times a career.
template <typename T>
void FileStore::saveNamed(const char* table, const std::string& key, const T& value) {
    if (!connect()) return;
    // These statics are built on the first call of each instantiation. Any table name other than
    // Characteristics or Booleans uses the Strings statement.
    static const std::string characteristics = saveSql("Characteristics");
    static const std::string booleans = saveSql("Booleans");
    static const std::string strings = saveSql("Strings");
    const std::string_view name(table);
    const std::string& sql = name == "Characteristics" ? characteristics : name == "Booleans" ? booleans : strings;
    // The key is bound as ?1 and the value as ?2, matching saveSql. The result of run() is
    // ignored, and a key with no row changes nothing.
    Query(db_, sql).bind(1, key).bind(2, value).run();
}

template <typename T>
std::optional<T> FileStore::findNamed(const std::string& sql, const std::string& key) {
    // std::nullopt stands both for a missing key and for a store that cannot connect.
    if (!connect()) return std::nullopt;
    Query query(db_, sql);
    query.bind(1, key);
    if (query.next()) return columnAs<T>(query, 0);
    return std::nullopt;
}

std::optional<int> FileStore::findInt(const std::string& key) {
    static const std::string sql = findSql("Characteristics", "Attribute", "Value");
    return findNamed<int>(sql, key);
}

std::optional<bool> FileStore::findBool(const std::string& key) {
    static const std::string sql = findSql("Booleans", "Attribute", "Value");
    return findNamed<bool>(sql, key);
}

std::optional<std::string> FileStore::findText(const std::string& key) {
    static const std::string sql = findSql("Strings", "Attribute", "Value");
    return findNamed<std::string>(sql, key);
}

void FileStore::saveInt(const std::string& key, int value) { saveNamed("Characteristics", key, value); }
void FileStore::saveBool(const std::string& key, bool value) { saveNamed("Booleans", key, value); }
void FileStore::saveText(const std::string& key, const std::string& value) { saveNamed("Strings", key, value); }

std::optional<Entry> FileStore::findEntry(List list, const std::string& name) {
    if (!connect()) return std::nullopt;
    const ListTable& t = tableOf(list);
    // For skills, the column list becomes Skill, Level. Only the first row of the name is
    // returned.
    Query query(db_, findSql(t.table, t.nameColumn, (std::string(t.nameColumn) + ", " + t.countColumn).c_str()));
    query.bind(1, name);
    if (query.next()) return Entry{query.textColumn(0), query.intColumn(1)};
    return std::nullopt;
}

std::vector<Entry> FileStore::rows(List list) {
    std::vector<Entry> rows;
    // The result is an empty vector both for an empty list and for a failed connect.
    if (!connect()) return rows;
    const ListTable& t = tableOf(list);
    Query query(db_,
                std::string("SELECT ") + t.nameColumn + ", " + t.countColumn + " FROM " + t.table + " ORDER BY rowid");
    while (query.next()) rows.push_back({query.textColumn(0), query.intColumn(1)});
    return rows;
}

void FileStore::deleteRows(List list) {
    if (!connect()) return;
    if (!Query(db_, std::string("DELETE FROM ") + tableOf(list).table).run()) return;
    // The total is reset only after the delete succeeded. Only the skills list has a total.
    if (list == List::Skills) setSkillTotal(0);
}

bool FileStore::skillTotalKnown() const {
    // The total counts only on the connection that read it. Comparing openings() rejects a total
    // kept from before a close and reopen.
    return skillTotal_.known && db_.isOpen() && skillTotal_.opening == db_.openings();
}

void FileStore::setSkillTotal(long long value) {
    if (db_.isOpen())
        skillTotal_ = {true, db_.openings(), value};
    else
        skillTotal_.known = false;
}

// totalKnown is taken before the write, while the total still matches the table, so only a total
// that was valid before the change is carried forward.
void FileStore::addCount(List list, const std::string& name, int times) {
    if (!connect()) return;
    const ListTable& t = tableOf(list);
    const bool totalKnown = list == List::Skills && skillTotalKnown();
    long long added = 0;
    bool ok = false;
    // The first row with this name: its rowid and count.
    std::optional<std::pair<long long, long long>> row;
    {
        Query query(db_, findSql(t.table, t.nameColumn, (std::string("rowid, ") + t.countColumn).c_str()));
        query.bind(1, name);
        if (query.next()) row.emplace(query.int64Column(0), query.int64Column(1));
    }
    if (row) {
        // The count is capped in SQL at 2147483647, which is INT_MAX.
        ok = Query(db_, std::string("UPDATE ") + t.table + " SET " + t.countColumn + " = MIN(" + t.countColumn +
                            " + ?2, 2147483647) WHERE rowid = ?1")
                 .bind(1, row->first)
                 .bind(2, times)
                 .run();
        // Mirrors the SQL cap. For example, a count of 2147483640 plus 10 stores 2147483647, so
        // added is 7.
        added = std::min<long long>(row->second + times, INT_MAX) - row->second;
    } else if (db_.isOpen()) {
        ok = Query(db_, std::string("INSERT INTO ") + t.table + " (" + t.nameColumn + ", " + t.countColumn +
                            ") VALUES (?1, ?2)")
                 .bind(1, name)
                 .bind(2, times)
                 .run();
        added = times;
    }
    // When the total was unknown or the write failed, the total is left as it is, and the next
    // skillTotal() sums the table again.
    if (totalKnown && ok) setSkillTotal(skillTotal_.value + added);
}

long long FileStore::skillTotal() {
    if (!connect()) return 0;
    if (skillTotalKnown()) return skillTotal_.value;
    // TOTAL gives 0.0 for an empty table, and the cast turns it into the integer 0.
    Query query(db_, "SELECT CAST(TOTAL(Level) AS INTEGER) FROM Skills");
    // When there is no result row, 0 is returned without being remembered.
    if (!query.next()) return 0;
    const long long total = query.int64Column(0);
    setSkillTotal(total);
    return total;
}

bool FileStore::writeResume(const std::string& text) {
    if (!connect()) return false;
    // One statement, so the old record is never gone without the new one.
    return Query(db_, "INSERT OR REPLACE INTO Resume (rowid, Record) VALUES (1, ?1)").bind(1, text).run();
}

std::optional<std::string> FileStore::readResume() {
    if (!connect()) return std::nullopt;
    Query query(db_, "SELECT Record FROM Resume WHERE rowid = 1");
    if (query.next()) return query.textColumn(0);
    return std::nullopt;
}

void FileStore::clearResume() {
    if (!connect()) return;
    // Deletes every row, not only rowid 1.
    Query(db_, "DELETE FROM Resume").run();
}

std::optional<StoreContents> FileStore::contents() {
    if (!connect()) return std::nullopt;
    StoreContents contents;
    if (!readNamed(db_, "Characteristics", contents.integers) || !readNamed(db_, "Booleans", contents.flags) ||
        !readNamed(db_, "Strings", contents.texts))
        return std::nullopt;
    // rows() returns empty lists on failure, so the connection's state is checked afterwards.
    contents.skills = rows(List::Skills);
    contents.benefits = rows(List::Benefits);
    contents.assignments = rows(List::Assignments);
    if (!db_.isOpen()) return std::nullopt;
    // A store made before the resume record has no table for it.
    bool hasResume = false;
    {
        // The table is looked for in sqlite_master, so a store without a Resume table still gives
        // its other contents.
        Query query(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Resume'");
        hasResume = query.next();
    }
    if (hasResume) contents.resume = readResume();
    if (!db_.isOpen()) return std::nullopt;
    return contents;
}

}  // namespace zv::store
