// The rules database's lookups, answered from a copy of its tables taken into
// memory on first use (see DbConnection::Mode::ReadOnlyInMemory).
#include "rules/rules_tables.hpp"

#include "store/session.hpp"
#include "store/sqlite_db.hpp"

namespace zv::rules {

namespace {

// The session's connection. Its reports name the file: a missing or damaged
// rules database is mended by putting that file back.
DbConnection& connection() { return session().rules(); }

bool connect() { return connection().connect(session().rulesFile()); }

// The first column of the first row, or `empty` when there is no row;
// nullopt when the database could not be used.
template <typename T, typename... Args>
std::optional<T> first(const std::string& sql, T empty, const Args&... args) {
    if (!connect()) return std::nullopt;
    Query query(connection(), sql);
    int index = 0;
    (query.bind(++index, args), ...);
    if (query.next()) {
        if constexpr (std::is_same_v<T, int>)
            return query.intColumn(0);
        else
            return query.textColumn(0);
    }
    if (!connection().isOpen()) return std::nullopt;
    return empty;
}

template <typename... Args>
std::optional<std::vector<std::string>> list(const std::string& sql, const Args&... args) {
    if (!connect()) return std::nullopt;
    Query query(connection(), sql);
    int index = 0;
    (query.bind(++index, args), ...);
    std::vector<std::string> names;
    while (query.next()) names.push_back(query.textColumn(0));
    if (!connection().isOpen()) return std::nullopt;
    return names;
}

std::string targetSql(const char* table) {
    return std::string("SELECT Roll FROM ") + table +
           " WHERE Office = ?1 COLLATE NOCASE AND Assignment = ?2 COLLATE NOCASE ORDER BY rowid LIMIT 1";
}

}  // namespace

void disconnect() { connection().close(); }

std::optional<int> survivalTarget(const std::string& office, const std::string& assignment) {
    return first<int>(targetSql("SurvivalRoll"), 0, office, assignment);
}
std::optional<int> promotionTarget(const std::string& office, const std::string& assignment) {
    return first<int>(targetSql("PromotionRoll"), 0, office, assignment);
}
std::optional<int> skillsTarget(const std::string& office, const std::string& assignment) {
    return first<int>(targetSql("SkillsRoll"), 0, office, assignment);
}

std::optional<std::string> schoolAssignment(const std::string& office, int roll) {
    return first<std::string>(
        "SELECT School FROM SchoolAssignment WHERE Office = ?1 COLLATE NOCASE AND Roll = ?2 ORDER BY rowid LIMIT 1",
        std::string(), office, roll);
}
std::optional<std::string> schoolSkill(const std::string& school, int roll) {
    return first<std::string>(
        "SELECT Skill FROM Schools WHERE School = ?1 COLLATE NOCASE AND Roll = ?2 ORDER BY rowid LIMIT 1",
        std::string(), school, roll);
}
std::optional<std::string> skillTableEntry(const std::string& category, int roll) {
    return first<std::string>(
        "SELECT Skill FROM ZelvarSkills WHERE Category = ?1 COLLATE NOCASE AND Roll = ?2 ORDER BY rowid LIMIT 1",
        std::string(), category, roll);
}
std::optional<std::string> materialBenefit(int roll) {
    return first<std::string>("SELECT Benefit FROM Material WHERE Roll = ?1 ORDER BY rowid LIMIT 1", std::string(),
                              roll);
}
std::optional<int> cashBenefit(int roll) {
    return first<int>("SELECT Benefit FROM Cash WHERE Roll = ?1 ORDER BY rowid LIMIT 1", 0, roll);
}

std::optional<std::string> nobleTitle(bool female, int position) {
    if (position < 1) return std::string();
    return first<std::string>(female ? "SELECT Female FROM Nobility ORDER BY Social LIMIT 1 OFFSET ?1 - 1"
                                     : "SELECT Male FROM Nobility ORDER BY Social LIMIT 1 OFFSET ?1 - 1",
                              std::string(), position);
}
std::optional<std::string> rankTitle(bool administrator, int position) {
    if (position < 1) return std::string();
    return first<std::string>("SELECT Title FROM Ranks WHERE Type = ?1 ORDER BY Rank LIMIT 1 OFFSET ?2 - 1",
                              std::string(), std::string(administrator ? "Administrator" : "Ordinary"), position);
}

std::optional<std::vector<std::string>> officeSkillSet(const std::string& office) {
    return list("SELECT Skill FROM ZelvarSkills WHERE Category = ?1 COLLATE NOCASE ORDER BY Roll, rowid", office);
}
std::optional<std::vector<std::string>> skillSet(const std::string& generic) {
    return list("SELECT Name FROM Skills WHERE Special = ?1 COLLATE NOCASE ORDER BY Name, rowid", generic);
}
std::optional<std::vector<std::string>> allSkills() { return list("SELECT Name FROM Skills ORDER BY Name, rowid"); }
std::optional<std::vector<std::string>> bladeSet() {
    return list("SELECT Name FROM Skills WHERE Special='Blade Combat'");
}
std::optional<std::vector<std::string>> gunSet() { return list("SELECT Name FROM Skills WHERE Special='Gun Combat'"); }

namespace {

// Whether the rules file has a Names table: files built before it existed
// offer no names rather than a database error.
std::optional<bool> hasNamesTable() {
    const auto count = first<int>("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Names'", 0);
    if (!count) return std::nullopt;
    return *count > 0;
}

std::optional<std::vector<std::string>> namesOf(const std::string& sql) {
    const auto present = hasNamesTable();
    if (!present) return std::nullopt;
    if (!*present) return std::vector<std::string>{};
    return list(sql);
}

}  // namespace

std::optional<std::vector<std::string>> givenNames(Sex sex) {
    switch (sex) {
        case Sex::Male: return namesOf("SELECT Name FROM Names WHERE Kind = 'Male' ORDER BY rowid");
        case Sex::Female: return namesOf("SELECT Name FROM Names WHERE Kind = 'Female' ORDER BY rowid");
        case Sex::None: break;
    }
    return namesOf("SELECT Name FROM Names WHERE Kind IN ('Male', 'Female') ORDER BY rowid");
}

std::optional<std::vector<std::string>> familyNames() {
    return namesOf("SELECT Name FROM Names WHERE Kind = 'Family' ORDER BY rowid");
}

std::optional<std::string> skillDescription(const std::string& name) {
    return first<std::string>("SELECT Description FROM Skills WHERE Name = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
                              std::string(), name);
}
std::optional<std::string> bladeDescription(const std::string& name) {
    return first<std::string>("SELECT Description FROM Blades WHERE Blade = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
                              std::string(), name);
}
std::optional<std::string> gunDescription(const std::string& name) {
    return first<std::string>("SELECT Description FROM Guns WHERE Gun = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
                              std::string(), name);
}

}  // namespace zv::rules

namespace Module1 {

using namespace zv::rules;

std::vector<std::string> GetOfficeSkillSet(const std::string& office) {
    return officeSkillSet(office).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetSkillSet(const std::string& generic) {
    return skillSet(generic).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetAllSkills() { return allSkills().value_or(std::vector<std::string>{}); }
std::string GetSkillDescription(const std::string& name) { return skillDescription(name).value_or(""); }
std::vector<std::string> GetBladeSet() { return bladeSet().value_or(std::vector<std::string>{}); }
std::vector<std::string> GetGunSet() { return gunSet().value_or(std::vector<std::string>{}); }
std::string GetBladeDescription(const std::string& name) { return bladeDescription(name).value_or(""); }
std::string GetGunDescription(const std::string& name) { return gunDescription(name).value_or(""); }

}  // namespace Module1
