// Owning handles over the SQLite C API, for the code that opens a database
// for one short job (checking, creating or upgrading a file) beside the
// long-lived DbConnection: every path out of the job closes what it opened.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>

namespace zv::store {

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

// The longest one statement on the rules may run. A file shaped to make a
// lookup run for ever (a recursive view, a join of huge tables) is stopped
// with SQLITE_INTERRUPT and reported, instead of holding the program.
inline constexpr std::chrono::seconds kQueryTimeLimit{5};

// Set from a signal handler (Ctrl+C in the batch): every statement held to a
// time limit stops at its next check, so a run ends at once even in a query.
inline volatile std::sig_atomic_t g_stopQueries = 0;

// Holds `db` to kQueryTimeLimit from construction or the last restart(),
// through SQLite's progress handler, for as long as it lives.
class QueryTimeLimit {
public:
    explicit QueryTimeLimit(sqlite3* db) : db_(db) {
        restart();
        sqlite3_progress_handler(db_, 1000, &QueryTimeLimit::check, this);
    }
    ~QueryTimeLimit() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    QueryTimeLimit(const QueryTimeLimit&) = delete;
    QueryTimeLimit& operator=(const QueryTimeLimit&) = delete;

    void restart() {
        deadline_ = std::chrono::steady_clock::now() + kQueryTimeLimit;
        expired_ = false;
    }
    // Whether a statement was stopped since the last restart.
    bool expired() const { return expired_; }

private:
    static int check(void* self) {
        auto* limit = static_cast<QueryTimeLimit*>(self);
        if (g_stopQueries) return 1;
        if (std::chrono::steady_clock::now() > limit->deadline_) limit->expired_ = true;
        return limit->expired_ ? 1 : 0;
    }
    sqlite3* db_;
    std::chrono::steady_clock::time_point deadline_;
    bool expired_ = false;
};

}  // namespace zv::store
