// The character store's operations over the session's kept-open connection.
#include "store/character_store.hpp"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/ascii_case.hpp"
#include "store/creation_log.hpp"
#include "store/resource_files.hpp"
#include "store/session.hpp"
#include "store/sqlite_db.hpp"
#include "store/store_keys.hpp"
#include "store/store_state.hpp"
#include "core/utf8.hpp"

#include <sqlite3.h>

namespace zv::store {

namespace {

StoreState& storeState() { return session().store(); }
DbConnection& connection() { return storeState().db; }
ActionState& action() { return storeState().action; }

// Commits the action's transaction if one is open; false (reported) when
// the commit fails, which leaves the store as it was before the action.
bool commitAction() {
    ActionState& state = action();
    const bool wasBegun = state.begun;
    state.begun = false;
    if (state.failed) return false;
    if (!wasBegun) return true;
    if (!connection().isOpen()) return false;
    if (!connection().execute("COMMIT")) {
        connection().fail();  // closing rolls back what is left of it
        return false;
    }
    return true;
}

// Lookups take the first matching row in stored order, as a walk over the
// whole table would.
std::string findSql(const char* table, const char* keyColumn, const char* columns) {
    return std::string("SELECT ") + columns + " FROM " + table + " WHERE " + keyColumn +
           " = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1";
}

std::string saveSql(const char* table) {
    return std::string("UPDATE ") + table + " SET Value = ?2 WHERE rowid = (SELECT rowid FROM " + table +
           " WHERE Attribute = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1)";
}

// The statements' texts are built once: they key the prepared statements,
// and the store is asked thousands of times a career.
template <typename T>
void saveNamed(const char* table, const std::string& key, const T& value) {
    if (!connect()) return;
    static const std::string characteristics = saveSql("Characteristics");
    static const std::string booleans = saveSql("Booleans");
    static const std::string strings = saveSql("Strings");
    const std::string_view name(table);
    const std::string& sql = name == "Characteristics" ? characteristics : name == "Booleans" ? booleans : strings;
    Query(connection(), sql).bind(1, key).bind(2, value).run();
}

std::vector<Entry> listRows(const char* table, const char* nameColumn, const char* countColumn) {
    std::vector<Entry> rows;
    if (!connect()) return rows;
    Query query(connection(),
                std::string("SELECT ") + nameColumn + ", " + countColumn + " FROM " + table + " ORDER BY rowid");
    while (query.next()) rows.push_back({query.textColumn(0), query.intColumn(1)});
    return rows;
}

void setSkillTotal(long long value);

void deleteRows(const char* table) {
    if (!connect()) return;
    if (!Query(connection(), std::string("DELETE FROM ") + table).run()) return;
    if (std::string(table) == "Skills") setSkillTotal(0);
}

struct ListTable {
    const char* table;
    const char* nameColumn;
    const char* countColumn;
};
constexpr ListTable kSkills{"Skills", "Skill", "Level"};
constexpr ListTable kBenefits{"Benefits", "Benefit", "Number"};
constexpr ListTable kAssignments{"SpecialAssignments", "Assignment", "Number"};

// The first row of the list with this name: its rowid, stored name and count.
struct Row {
    long long rowid = 0;
    std::string name;
    long long count = 0;
};
std::optional<Row> findRow(const ListTable& list, const std::string& name) {
    Query query(connection(), findSql(list.table, list.nameColumn,
                                      (std::string("rowid, ") + list.nameColumn + ", " + list.countColumn).c_str()));
    query.bind(1, name);
    if (query.next()) return Row{query.int64Column(0), query.textColumn(1), query.int64Column(2)};
    return std::nullopt;
}

KnownTotal& knownSkillTotal() { return storeState().skillTotal; }
bool skillTotalKnown() {
    const KnownTotal& total = knownSkillTotal();
    return total.known && connection().isOpen() && total.opening == connection().openings();
}
void setSkillTotal(long long value) {
    if (connection().isOpen())
        knownSkillTotal() = {true, connection().openings(), value};
    else
        knownSkillTotal().known = false;
}

// Raises an existing row's count by `times` (held within the int range), or
// inserts the name with count `times`.
void addCount(const ListTable& list, const std::string& name, int times) {
    if (!connect()) return;
    const bool skills = std::string_view(list.table) == kSkills.table;
    const bool totalKnown = skills && skillTotalKnown();
    long long added = 0;
    bool ok = false;
    if (auto row = findRow(list, name)) {
        ok = Query(connection(), std::string("UPDATE ") + list.table + " SET " + list.countColumn + " = MIN(" +
                                     list.countColumn + " + ?2, 2147483647) WHERE rowid = ?1")
                 .bind(1, row->rowid)
                 .bind(2, times)
                 .run();
        added = std::min<long long>(row->count + times, INT_MAX) - row->count;
    } else if (connection().isOpen()) {
        ok = Query(connection(), std::string("INSERT INTO ") + list.table + " (" + list.nameColumn + ", " +
                                     list.countColumn + ") VALUES (?1, ?2)")
                 .bind(1, name)
                 .bind(2, times)
                 .run();
        added = times;
    }
    if (totalKnown && ok) setSkillTotal(knownSkillTotal().value + added);
}

long long skillTotal() {
    if (!connect()) return 0;
    if (skillTotalKnown()) return knownSkillTotal().value;
    Query query(connection(), "SELECT CAST(TOTAL(Level) AS INTEGER) FROM Skills");
    if (!query.next()) return 0;
    const long long total = query.int64Column(0);
    setSkillTotal(total);
    return total;
}

constexpr const char* kShip = "Zelvar Ship";

// The first `count` characters of a UTF-8 text (never half a character).
std::string firstCharacters(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size() && seen < count; ++seen) i = nextCharacter(text, i);
    return text.substr(0, i);
}

std::vector<std::string> formatted(const std::vector<Entry>& rows, size_t nameLimit) {
    std::vector<std::string> result;
    result.reserve(rows.size());
    for (const auto& row : rows)
        result.push_back(firstCharacters(row.name, nameLimit) + "-" + std::to_string(row.count));
    return result;
}

}  // namespace

void forgetRememberedTotals() { knownSkillTotal().known = false; }

bool actionInProgress() { return action().depth > 0; }

// The list indexes of resources/chardata.sql, for stores made before them.
// Best effort: a store that cannot take them still works, only slower.
bool openWithIndexes() {
    const std::string& file = session().storeFile();
    if (!connection().connect(file)) return false;
    std::string& indexed = storeState().indexed;
    if (indexed == file) return true;
    indexed = file;
    (void)connection().execute(
        "CREATE INDEX IF NOT EXISTS SkillsByName ON Skills (Skill COLLATE NOCASE);"
        "CREATE INDEX IF NOT EXISTS BenefitsByName ON Benefits (Benefit COLLATE NOCASE);"
        "CREATE INDEX IF NOT EXISTS SpecialAssignmentsByName ON SpecialAssignments (Assignment COLLATE NOCASE);");
    return true;
}

DbConnection& storeConnection() { return connection(); }

bool connect() {
    ActionState& state = action();
    if (state.depth == 0) return openWithIndexes();
    if (state.failed) return false;
    if (state.begun) {
        if (connection().isOpen()) return true;
        state.failed = true;  // an operation failed and its report is out
        return false;
    }
    if (!openWithIndexes()) {
        state.failed = true;
        return false;
    }
    if (!connection().execute("BEGIN")) {
        connection().fail();
        state.failed = true;
        return false;
    }
    state.begun = true;
    return true;
}

void disconnect() {
    if (action().begun) commitAction();
    connection().close();
}

Action::Action() {
    if (action().depth++ == 0) action() = {1, false, false};
}

bool Action::commit() {
    ActionState& state = action();
    if (done_) return !state.failed;
    done_ = true;
    if (state.depth > 1) return !state.failed;
    const bool ok = commitAction();
    state.failed = false;
    return ok;
}

void Action::abandon() {
    ActionState& state = action();
    if (done_) return;
    done_ = true;
    if (state.depth > 1) return;
    if (state.begun && !state.failed && connection().isOpen() && !connection().execute("ROLLBACK"))
        connection().fail();  // closing rolls back what is left of it
    state.begun = false;
    state.failed = false;
    forgetRememberedTotals();
}

Action::~Action() {
    commit();
    --action().depth;
}

long long changesSoFar() { return connect() ? connection().totalChanges() : 0; }

bool execute(const std::string& sql) {
    if (!connect()) return false;
    if (connection().execute(sql.c_str())) return true;
    connection().fail();
    return false;
}

std::optional<int> findInt(const std::string& key) {
    if (!connect()) return std::nullopt;
    static const std::string sql = findSql("Characteristics", "Attribute", "Value");
    Query query(connection(), sql);
    query.bind(1, key);
    if (query.next()) return query.intColumn(0);
    return std::nullopt;
}

std::optional<bool> findBool(const std::string& key) {
    if (!connect()) return std::nullopt;
    static const std::string sql = findSql("Booleans", "Attribute", "Value");
    Query query(connection(), sql);
    query.bind(1, key);
    if (query.next()) return query.intColumn(0) != 0;
    return std::nullopt;
}

bool updateInt(const std::string& key, int value) {
    saveNamed("Characteristics", key, value);
    return connection().isOpen();
}

std::vector<Entry> skillRows() { return listRows(kSkills.table, kSkills.nameColumn, kSkills.countColumn); }
std::vector<Entry> benefitRows() { return listRows(kBenefits.table, kBenefits.nameColumn, kBenefits.countColumn); }
std::vector<Entry> assignmentRows() {
    return listRows(kAssignments.table, kAssignments.nameColumn, kAssignments.countColumn);
}

void addSkillTimes(const std::string& name, int times) {
    if (times <= 0) return;
    const long long before = skillTotal();
    addCount(kSkills, name, times);
    const long long limit =
        static_cast<long long>(Module1::GetInt(key::kIntelligence)) + Module1::GetInt(key::kEducation);
    if (before < limit && limit <= before + times) Module1::AddToLog("***Max Skill Level Limit Reached!***");
}

void addBenefitTimes(const std::string& name, int times) {
    if (times <= 0 || !connect()) return;
    auto row = findRow(kBenefits, name);
    if (row && equalsIgnoringCase(row->name, kShip)) {
        Module1::AddToLog("Zelvar Ship already earned");
        return;
    }
    if (!connection().isOpen()) return;
    if (!row && equalsIgnoringCase(name, kShip)) {
        addCount(kBenefits, name, 1);
        if (times > 1) Module1::AddToLog("Zelvar Ship already earned");
        return;
    }
    addCount(kBenefits, name, times);
}

void addSATimes(const std::string& name, int times) {
    if (times > 0) addCount(kAssignments, name, times);
}

}  // namespace zv::store

namespace Module1 {

using namespace zv::store;
using zv::Query;

void SaveInt(const std::string& key, int value) { saveNamed("Characteristics", key, value); }
void SaveBool(const std::string& key, bool value) { saveNamed("Booleans", key, value); }
void SaveStr(const std::string& key, const std::string& value) { saveNamed("Strings", key, value); }

int GetInt(const std::string& key) { return findInt(key).value_or(0); }
bool GetBool(const std::string& key) { return findBool(key).value_or(false); }

std::string GetStr(const std::string& key) {
    if (!connect()) return {};
    static const std::string sql = findSql("Strings", "Attribute", "Value");
    Query query(connection(), sql);
    query.bind(1, key);
    return query.next() ? query.textColumn(0) : std::string();
}

void AddSkill(const std::string& name) {
    addCount(kSkills, name, 1);
    CheckSkillLimit();
}

int SkillLevel(const std::string& name) {
    if (!connect()) return 0;
    static const std::string sql = findSql("Skills", "Skill", "Level");
    Query query(connection(), sql);
    query.bind(1, name);
    return query.next() ? query.intColumn(0) : 0;
}

bool HasGambling() {
    // A row counts at any level.
    if (!connect()) return false;
    Query query(connection(), findSql("Skills", "Skill", "1"));
    query.bind(1, std::string("Gambling"));
    return query.next();
}

void CheckSkillLimit() {
    const long long total = skillTotal();
    const long long limit = static_cast<long long>(GetInt(zv::key::kIntelligence)) + GetInt(zv::key::kEducation);
    if (total == limit) AddToLog("***Max Skill Level Limit Reached!***");
}

std::vector<std::string> GetSkills() { return formatted(skillRows(), 24); }
void DeleteSkills() { deleteRows(kSkills.table); }

void AddBenefit(const std::string& name) { addBenefitTimes(name, 1); }

bool HasBenefit(const std::string& name) {
    if (!connect()) return false;
    Query query(connection(), findSql("Benefits", "Benefit", "1"));
    query.bind(1, name);
    return query.next();
}

std::vector<std::string> GetBenefits() { return formatted(benefitRows(), std::string::npos); }
void DeleteBenefits() { deleteRows(kBenefits.table); }

void AddSA(const std::string& name) { addSATimes(name, 1); }
std::vector<std::string> GetSAs() { return formatted(assignmentRows(), std::string::npos); }
void DeleteSAs() { deleteRows(kAssignments.table); }

}  // namespace Module1
