// A small RAII layer over the SQLite C API: one long-lived connection per
// database file, prepared statements reused, every failure reported once.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "store/sqlite_handle.hpp"

namespace zv {
struct Ports;
class FailurePort;
}  // namespace zv

namespace zv::store {

// "file:<path>?immutable=1": the file read as it stands, with no lock, no
// check for changes and nothing written beside it (no -shm).
std::string immutableUri(const std::string& path);

// Why a database file cannot be read as it stands: it is in WAL mode and its
// "-wal" file holds changes not yet folded in, which an immutable reading
// would miss. Empty when the file is whole.
std::string pendingWalProblem(const std::string& path);

// The file at `path` opened read-only and immutable, copied whole into a
// database in memory and let go: `db`, or the SQLite code and message of why
// the file cannot be read (a -wal holding changes the reading would miss is
// refused). The copy is for reading only, as the file was.
struct MemoryCopy {
    SqliteHandle db;
    int code = SQLITE_OK;
    std::string message;
};
MemoryCopy copyIntoMemory(const std::string& path);

// A column of the current row as Query reads it: whole numbers beyond 32 bits
// clamped rather than wrapped, NULL as 0 or the empty text.
int intColumn(sqlite3_stmt* stmt, int column);
std::string textColumn(sqlite3_stmt* stmt, int column);

// One database file reached through one connection that stays open between
// operations. The connection is opened on first use and dropped after any
// failure, so the next operation tries afresh (a file that was missing or
// damaged may have been put right in the meantime).
class DbConnection {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // `label` names the file in every report ("Rules database" gives
    // "...\n\nRules database: <path>"); empty leaves reports as SQLite words them.
    explicit DbConnection(Mode mode, std::string label = {});
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Where failures are reported: the failure port of `ports` as it is at
    // the time of the report (a window may put its own in place), so the
    // session that owns the connection hears of them. Before it is given
    // one, a connection reports to the standard error stream.
    void reportTo(const Ports* ports) { ports_ = ports; }

    // Opens the file (never creates it). Reports and returns false when the
    // file cannot be opened or is not a usable database.
    bool connect(const std::string& path);

    // A prepared statement for this text, reset and unbound, or nullptr after
    // a reported failure. The statement belongs to the connection.
    sqlite3_stmt* prepare(const std::string& sql);

    // Reports the connection's current error and closes it.
    void fail();

    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Counts the opens: what was read on one open connection stays true only
    // while it is this same one (a failure closes it, rolling back).
    unsigned long long openings() const { return openings_; }
    // Runs statements that have no result rows to step through (BEGIN,
    // COMMIT, a savepoint) on the open connection. False when none is open or
    // SQLite refuses; nothing is reported, the caller decides what follows.
    bool execute(const char* sql);
    // Rows changed on this connection since it opened (SQLite's running
    // total), or 0 when none is open.
    long long totalChanges() const;

private:
    void report(int code, const std::string& message) const;
    void reportOpenFailure(const SqliteOpen& opened) const;

    Mode mode_;
    std::string label_;
    const Ports* ports_ = nullptr;
    sqlite3* db_ = nullptr;
    std::string path_;
    unsigned long long openings_ = 0;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// A statement in use: binds, steps and reads columns, and resets the
// statement when it goes out of scope so it can be reused.
class Query {
public:
    Query(DbConnection& connection, const std::string& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Query& bind(int index, int value);
    Query& bind(int index, long long value);
    Query& bind(int index, bool value) { return bind(index, value ? 1 : 0); }
    Query& bind(int index, const std::string& value);

    // True while a row is available. Errors are reported and end the walk.
    bool next();
    // Runs a statement that returns no rows; false after a reported failure.
    bool run();

    int intColumn(int column) const;
    long long int64Column(int column) const;
    std::string textColumn(int column) const;

private:
    DbConnection& connection_;
    sqlite3_stmt* stmt_;
};

// Sends the standard failure report for a database error to `failures`.
void reportDatabaseError(FailurePort& failures, int code, const std::string& message);

}  // namespace zv::store
