// The rules file chosen with --rules, checked the way the run will read it:
// the same immutable opening, then every table and value the rules use.
#include "batch/rules_check.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "rules/rules_validation.hpp"
#include "store/sqlite_db.hpp"
#include "store/sqlite_handle.hpp"

namespace zv::batch {

Status checkRulesFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string named = "--rules \"" + path + "\"";
    std::error_code error;
    if (!fs::exists(path, error)) return fail(named + ": no such file");
    if (fs::is_directory(path, error)) return fail(named + ": is a folder, not a rules database");
    // The run reads the file alone, as it stands (immutable, which also
    // leaves no -shm beside it); changes still in its -wal would be missed.
    if (const std::string pending = pendingWalProblem(path); !pending.empty()) return fail(named + ": " + pending);

    const SqliteOpen db = openSqlite(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db.ok())
        return fail(named + ": cannot open: " + (db.handle ? sqlite3_errmsg(db.handle.get()) : "out of memory"));
    QueryTimeLimit limit(db.handle.get());
    if (const Status tables = rules::checkRulesTables(db.handle.get()); !tables) {
        if (limit.expired()) return fail(named + ": a query ran longer than the limit and was stopped");
        return fail(named + ": " + tables.error());
    }
    return success();
}

}  // namespace zv::batch
