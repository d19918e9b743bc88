// The tables and columns the rules read, checked one by one so the message
// names the first one missing.
#include "batch/rules_check.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "store/sqlite_handle.hpp"

namespace zv::batch {

namespace {

struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
};

// Every table and column the rule lookups query.
const std::vector<TableColumns>& requiredSchema() {
    static const std::vector<TableColumns> schema = {
        {"Skills", {"Name", "Description", "Special"}},
        {"Nobility", {"Social", "Male", "Female"}},
        {"Ranks", {"Type", "Rank", "Title"}},
        {"SurvivalRoll", {"Office", "Assignment", "Roll"}},
        {"PromotionRoll", {"Office", "Assignment", "Roll"}},
        {"SkillsRoll", {"Office", "Assignment", "Roll"}},
        {"ZelvarSkills", {"Category", "Roll", "Skill"}},
        {"SchoolAssignment", {"Office", "Roll", "School"}},
        {"Schools", {"School", "Roll", "Skill"}},
        {"Material", {"Roll", "Benefit"}},
        {"Cash", {"Roll", "Benefit"}},
        {"Blades", {"Blade", "Description"}},
        {"Guns", {"Gun", "Description"}},
    };
    return schema;
}

// The column names of `table` (none when there is no such table), or why
// they cannot be read: a file that is not a database fails here, not at the
// open.
Result<std::set<std::string>> columnsOf(sqlite3* db, const std::string& table) {
    const StatementHandle stmt = prepareStatement(db, "SELECT name FROM pragma_table_info(?1)");
    if (!stmt) return fail(sqlite3_errmsg(db));
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::set<std::string> columns;
    int step;
    while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        // SQLite's names ignore ASCII letter case, and so does this check.
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        columns.insert(name);
    }
    if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    return columns;
}

}  // namespace

Status checkRulesFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string named = "--rules \"" + path + "\"";
    std::error_code error;
    if (!fs::exists(path, error)) return fail(named + ": no such file");
    if (fs::is_directory(path, error)) return fail(named + ": is a folder, not a rules database");

    const SqliteOpen db = openSqlite(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return fail(named + ": cannot open: " + (db.handle ? sqlite3_errmsg(db.handle.get()) : "out of memory"));
    for (const TableColumns& wanted : requiredSchema()) {
        const Result<std::set<std::string>> columns = columnsOf(db.handle.get(), wanted.table);
        if (!columns) return fail(named + ": not a rules database (" + columns.error() + ")");
        if (columns->empty()) return fail(named + ": no table " + wanted.table);
        for (const char* column : wanted.columns) {
            std::string lower = column;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (!columns->count(lower)) return fail(named + ": table " + wanted.table + " has no column " + column);
        }
    }
    return success();
}

}  // namespace zv::batch
