// Connection and statement handling shared by the character store and the
// rules database.
#include "store/sqlite_db.hpp"

#include "core/ports.hpp"
#include "store/sqlite_handle.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <iostream>
#include <utility>

#include "store/unique_fd.hpp"

namespace zv::store {

namespace {

std::string databaseErrorText(int code, const std::string& message) {
    return "Database Error: " + std::to_string(code) + "\n\n" + message;
}

}  // namespace

void reportDatabaseError(FailurePort& failures, int code, const std::string& message) {
    failures.databaseError(databaseErrorText(code, message));
}

DbConnection::DbConnection(Mode mode, std::string label) : mode_(mode), label_(std::move(label)) {}

void DbConnection::report(int code, const std::string& message) const {
    const std::string text = label_.empty() ? message : message + "\n\n" + label_ + ": " + path_;
    if (ports_) return reportDatabaseError(*ports_->failures, code, text);
    std::cerr << databaseErrorText(code, text) << "\n";
}

DbConnection::~DbConnection() { close(); }

void DbConnection::close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void DbConnection::fail() {
    if (!db_) return;
    const int code = sqlite3_errcode(db_);
    const std::string message = sqlite3_errmsg(db_);
    close();
    report(code, message);
}

namespace {

// "file:" URI of a path, so that query parameters can follow it.
std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

}  // namespace

std::string immutableUri(const std::string& path) { return fileUri(path) + "?immutable=1"; }

std::string pendingWalProblem(const std::string& path) {
    // Bytes 18 and 19 of the header are 2 in WAL mode.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    unsigned char header[20] = {};
    if (!fd || ::pread(fd.get(), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return {};
    if (header[18] != 2 && header[19] != 2) return {};
    const std::string wal = path + "-wal";
    struct stat info {};
    if (::stat(wal.c_str(), &info) != 0 || info.st_size == 0) return {};
    return "holds changes in \"" + wal + "\" that are not yet written into it; fold them in first: sqlite3 \"" + path +
           "\" \"PRAGMA wal_checkpoint(TRUNCATE)\"";
}

void DbConnection::reportOpenFailure(const SqliteOpen& opened) const {
    // Without a handle (no memory for one) only the code is known.
    if (!opened.handle) return report(opened.rc, sqlite3_errstr(opened.rc));
    report(sqlite3_errcode(opened.handle.get()), sqlite3_errmsg(opened.handle.get()));
}

MemoryCopy copyIntoMemory(const std::string& path) {
    MemoryCopy copy;
    // Immutable: SQLite takes no lock and checks for no change, which the
    // file, shipped read-only with the program, never has.
    // Changes left in a -wal file would be missed by the immutable reading.
    if (const std::string pending = pendingWalProblem(path); !pending.empty()) {
        copy.code = SQLITE_CANTOPEN;
        copy.message = "The rules database cannot be read as it stands: " + pending + ".";
        return copy;
    }
    SqliteOpen file = openSqlite(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI);
    if (!file.ok()) {
        // Without a handle (no memory for one) only the code is known.
        copy.code = file.handle ? sqlite3_errcode(file.handle.get()) : file.rc;
        copy.message = file.handle ? sqlite3_errmsg(file.handle.get()) : sqlite3_errstr(file.rc);
        return copy;
    }
    SqliteOpen memory = openSqlite(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    int rc = memory.rc;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory.handle.get(), "main", file.handle.get(), "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(memory.handle.get());
        }
    }
    file.handle.reset();  // the file is let go: everything runs on the copy
    if (rc != SQLITE_OK) {
        copy.code = rc;
        copy.message = sqlite3_errstr(rc);
        return copy;
    }
    sqlite3_exec(memory.handle.get(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    copy.db = std::move(memory.handle);
    return copy;
}

bool DbConnection::connect(const std::string& path) {
    if (db_ && path == path_) return true;
    close();
    path_ = path;
    const int flags = (mode_ == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_URI;
    SqliteOpen opened = openSqlite(path, flags);
    if (!opened.ok()) {
        reportOpenFailure(opened);
        return false;
    }
    db_ = opened.handle.release();
    ++openings_;
    // A lock held by another program should fail quickly with a report,
    // never freeze the window.
    sqlite3_busy_timeout(db_, 250);
    if (mode_ == Mode::ReadWrite) {
        // The store is written on every click: a whole term is some 300
        // operations, 100 of them writes. With a new connection and a full
        // sync per change that click took 115-190 ms here; one connection in
        // WAL mode with synchronous=NORMAL takes well under a millisecond.
        // Holding the file's lock for the run (one program owns the store,
        // see app/single_instance) saves the lock calls of every transaction,
        // which were three quarters of the remaining time (a whole-term
        // Continue went from 2.6x to about 1.5x the in-memory store).
        // Each change is still committed before its operation returns
        // (autocommit), so a crash of the program loses nothing and a power
        // loss leaves the file consistent. The pragmas also read the file, so
        // a damaged or foreign file is caught here rather than half-way
        // through an operation.
        if (sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail();
            return false;
        }
    }
    return true;
}

sqlite3_stmt* DbConnection::prepare(const std::string& sql) {
    if (!db_) return nullptr;
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail();
        return nullptr;
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

Query::Query(DbConnection& connection, const std::string& sql)
    : connection_(connection), stmt_(connection.prepare(sql)) {}

Query::~Query() {
    if (stmt_ && connection_.isOpen()) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

Query& Query::bind(int index, int value) {
    if (stmt_) sqlite3_bind_int(stmt_, index, value);
    return *this;
}

Query& Query::bind(int index, long long value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Query& Query::bind(int index, const std::string& value) {
    if (stmt_) sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

bool Query::next() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // The statement dies with the connection; forget it here first.
        stmt_ = nullptr;
        connection_.fail();
    }
    return false;
}

bool Query::run() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    stmt_ = nullptr;
    connection_.fail();
    return false;
}

int intColumn(sqlite3_stmt* stmt, int column) {
    // Values beyond 32 bits (a file or tool may have put them there) are
    // clamped rather than wrapped.
    const long long value = sqlite3_column_int64(stmt, column);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string textColumn(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

int Query::intColumn(int column) const { return stmt_ ? store::intColumn(stmt_, column) : 0; }

long long Query::int64Column(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

std::string Query::textColumn(int column) const { return stmt_ ? store::textColumn(stmt_, column) : std::string(); }

bool DbConnection::execute(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

long long DbConnection::totalChanges() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

}  // namespace zv::store
