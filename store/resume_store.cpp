// The Resume table over the store's kept-open connection.
#include "store/resume_store.hpp"

#include <sqlite3.h>

#include <memory>

#include "store/character_store.hpp"
#include "store/sqlite_db.hpp"
#include "store/sqlite_handle.hpp"

namespace zv::store {

namespace {
constexpr const char* kCreateResume = "CREATE TABLE IF NOT EXISTS Resume (Record TEXT NOT NULL)";
}

bool writeResume(const std::string& text) {
    if (!connect()) return false;
    DbConnection& db = storeConnection();
    // One statement, so the old record is never gone without the new one.
    return Query(db, "INSERT OR REPLACE INTO Resume (rowid, Record) VALUES (1, ?1)").bind(1, text).run();
}

std::optional<std::string> readResume() {
    if (!connect()) return std::nullopt;
    Query query(storeConnection(), "SELECT Record FROM Resume WHERE rowid = 1");
    if (query.next()) return query.textColumn(0);
    return std::nullopt;
}

void clearResume() {
    if (!connect()) return;
    Query(storeConnection(), "DELETE FROM Resume").run();
}

Status upgradeStore(const std::string& path) {
    const SqliteOpen db = openSqlite(path, SQLITE_OPEN_READWRITE);
    if (!db.ok()) return fail(db.handle ? sqlite3_errmsg(db.handle.get()) : "cannot be opened");
    char* error = nullptr;
    if (sqlite3_exec(db.handle.get(), kCreateResume, nullptr, nullptr, &error) == SQLITE_OK) return success();
    const std::unique_ptr<char, decltype(&sqlite3_free)> owned(error, sqlite3_free);
    return fail(error ? error : "failed");
}

}  // namespace zv::store
