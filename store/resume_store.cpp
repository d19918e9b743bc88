// The Resume table over the store's kept-open connection.
#include "store/resume_store.hpp"

#include <sqlite3.h>

#include "store/character_store.hpp"
#include "store/sqlite_db.hpp"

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

std::string upgradeStore(const std::string& path) {
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "cannot be opened";
    } else {
        char* error = nullptr;
        if (sqlite3_exec(db, kCreateResume, nullptr, nullptr, &error) != SQLITE_OK) problem = error ? error : "failed";
        sqlite3_free(error);
    }
    sqlite3_close_v2(db);
    return problem;
}

}  // namespace zv::store
