// Owning handles over the SQLite C API, for the code that opens a database
// for one short job (checking, creating or upgrading a file) beside the
// long-lived DbConnection: every path out of the job closes what it opened.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace zv {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The outcome of sqlite3_open_v2: `handle` is set even when `rc` is not
// SQLITE_OK (unless memory ran out), so its message can be read.
struct SqliteOpen {
    int rc = SQLITE_ERROR;
    SqliteHandle handle;
    bool ok() const { return rc == SQLITE_OK; }
};

inline SqliteOpen openSqlite(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    SqliteOpen opened;
    opened.rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    opened.handle.reset(db);
    return opened;
}

// A statement for `sql` on `db`; empty when it cannot be prepared (the
// connection's message says why).
inline StatementHandle prepareStatement(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    return StatementHandle(stmt);
}

}  // namespace zv
