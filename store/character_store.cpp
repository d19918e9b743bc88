// The character store's operations over one kept-open connection.
#include "store/character_store.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

#include "store/creation_log.hpp"
#include "store/resource_files.hpp"
#include "store/sqlite_db.hpp"

namespace zv::store {

namespace {

DbConnection& connection() {
    static DbConnection db(DbConnection::Mode::ReadWrite);
    return db;
}

// Lookups take the first matching row in stored order, as a walk over the
// whole table would.
std::string findSql(const char* table, const char* keyColumn, const char* columns) {
    return std::string("SELECT ") + columns + " FROM " + table + " WHERE " + keyColumn +
           " = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1";
}

template <typename T>
void saveNamed(const char* table, const std::string& key, const T& value) {
    if (!connect()) return;
    const std::string sql = std::string("UPDATE ") + table + " SET Value = ?2 WHERE rowid = (SELECT rowid FROM " +
                            table + " WHERE Attribute = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1)";
    Query(connection(), sql).bind(1, key).bind(2, value).run();
}

std::vector<Entry> listRows(const char* table, const char* nameColumn, const char* countColumn) {
    std::vector<Entry> rows;
    if (!connect()) return rows;
    Query query(connection(), std::string("SELECT ") + nameColumn + ", " + countColumn + " FROM " + table +
                                  " ORDER BY rowid");
    while (query.next()) rows.push_back({query.textColumn(0), query.intColumn(1)});
    return rows;
}

void deleteRows(const char* table) {
    if (!connect()) return;
    Query(connection(), std::string("DELETE FROM ") + table).run();
}

struct ListTable {
    const char* table;
    const char* nameColumn;
    const char* countColumn;
};
constexpr ListTable kSkills{"Skills", "Skill", "Level"};
constexpr ListTable kBenefits{"Benefits", "Benefit", "Number"};
constexpr ListTable kAssignments{"SpecialAssignments", "Assignment", "Number"};

// The first row of the list with this name: its rowid and stored name.
struct Row {
    long long rowid = 0;
    std::string name;
};
std::optional<Row> findRow(const ListTable& list, const std::string& name) {
    Query query(connection(), findSql(list.table, list.nameColumn, (std::string("rowid, ") + list.nameColumn).c_str()));
    query.bind(1, name);
    if (query.next()) return Row{query.int64Column(0), query.textColumn(1)};
    return std::nullopt;
}

// Raises an existing row's count by `times` (held within the int range), or
// inserts the name with count `times`.
void addCount(const ListTable& list, const std::string& name, int times) {
    if (!connect()) return;
    if (auto row = findRow(list, name)) {
        Query(connection(), std::string("UPDATE ") + list.table + " SET " + list.countColumn + " = MIN(" +
                                list.countColumn + " + ?2, 2147483647) WHERE rowid = ?1")
            .bind(1, row->rowid)
            .bind(2, times)
            .run();
    } else if (connection().isOpen()) {
        Query(connection(), std::string("INSERT INTO ") + list.table + " (" + list.nameColumn + ", " +
                                list.countColumn + ") VALUES (?1, ?2)")
            .bind(1, name)
            .bind(2, times)
            .run();
    }
}

long long skillTotal() {
    if (!connect()) return 0;
    Query query(connection(), "SELECT CAST(TOTAL(Level) AS INTEGER) FROM Skills");
    return query.next() ? query.int64Column(0) : 0;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr const char* kShip = "Zelvar Ship";

// The first `count` characters of a UTF-8 text (never half a character).
std::string firstCharacters(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size() && seen < count; ++seen) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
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

bool connect() { return connection().connect(Module1::chardbFile); }

void disconnect() { connection().close(); }

sqlite3* connectionHandle() { return connect() ? connection().handle() : nullptr; }

bool execute(const std::string& sql) {
    if (!connect()) return false;
    if (sqlite3_exec(connection().handle(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    connection().fail();
    return false;
}

std::optional<int> findInt(const std::string& key) {
    if (!connect()) return std::nullopt;
    Query query(connection(), findSql("Characteristics", "Attribute", "Value"));
    query.bind(1, key);
    if (query.next()) return query.intColumn(0);
    return std::nullopt;
}

std::optional<bool> findBool(const std::string& key) {
    if (!connect()) return std::nullopt;
    Query query(connection(), findSql("Booleans", "Attribute", "Value"));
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
    const long long limit = static_cast<long long>(Module1::GetInt("Intelligence")) + Module1::GetInt("Education");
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
    Query query(connection(), findSql("Strings", "Attribute", "Value"));
    query.bind(1, key);
    return query.next() ? query.textColumn(0) : std::string();
}

void AddSkill(const std::string& name) {
    addCount(kSkills, name, 1);
    CheckSkillLimit();
}

int SkillLevel(const std::string& name) {
    if (!connect()) return 0;
    Query query(connection(), findSql("Skills", "Skill", "Level"));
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
    const long long limit = static_cast<long long>(GetInt("Intelligence")) + GetInt("Education");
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
