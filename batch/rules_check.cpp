// The tables and columns the rules read, checked one by one so the message
// names the first one missing.
#include "batch/rules_check.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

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

class ReadOnlyDb {
public:
    explicit ReadOnlyDb(const std::string& path) {
        open_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    }
    ~ReadOnlyDb() { sqlite3_close(db_); }
    ReadOnlyDb(const ReadOnlyDb&) = delete;
    ReadOnlyDb& operator=(const ReadOnlyDb&) = delete;
    bool open() const { return open_; }
    sqlite3* handle() const { return db_; }
    std::string error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

private:
    sqlite3* db_ = nullptr;
    bool open_ = false;
};

// The column names of `table`, or nullopt with `error` set when the query
// fails (a file that is not a database fails here, not at the open).
std::optional<std::set<std::string>> columnsOf(sqlite3* db, const std::string& table, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT name FROM pragma_table_info(?1)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::set<std::string> columns;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // SQLite's names ignore ASCII letter case, and so does this check.
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        columns.insert(name);
    }
    if (step != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (step != SQLITE_DONE) return std::nullopt;
    return columns;
}

}  // namespace

std::optional<std::string> checkRulesFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string named = "--rules \"" + path + "\"";
    std::error_code error;
    if (!fs::exists(path, error)) return named + ": no such file";
    if (fs::is_directory(path, error)) return named + ": is a folder, not a rules database";

    ReadOnlyDb db(path);
    if (!db.open()) return named + ": cannot open: " + db.error();
    for (const TableColumns& wanted : requiredSchema()) {
        std::string failure;
        const auto columns = columnsOf(db.handle(), wanted.table, failure);
        if (!columns) return named + ": not a rules database (" + failure + ")";
        if (columns->empty()) return named + ": no table " + wanted.table;
        for (const char* column : wanted.columns) {
            std::string lower = column;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (!columns->count(lower)) return named + ": table " + wanted.table + " has no column " + column;
        }
    }
    return std::nullopt;
}

}  // namespace zv::batch
