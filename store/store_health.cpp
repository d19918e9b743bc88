// Checking, setting aside and recreating the character store.
#include "store/store_health.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/ascii_case.hpp"
#include "store/resume_store.hpp"
#include "store/sqlite_handle.hpp"
#include "store/store_file.hpp"
#include "store/store_keys.hpp"
#include "store/unique_fd.hpp"

namespace zv::store {

namespace {

// What a usable store must hold: each table with its columns, and the rows
// the program updates but never inserts.
constexpr const char* kProbes[] = {
    "SELECT Attribute, Value FROM Characteristics LIMIT 0", "SELECT Attribute, Value FROM Booleans LIMIT 0",
    "SELECT Attribute, Value FROM Strings LIMIT 0",         "SELECT Skill, Level FROM Skills LIMIT 0",
    "SELECT Benefit, Number FROM Benefits LIMIT 0",         "SELECT Assignment, Number FROM SpecialAssignments LIMIT 0",
};

// The first of `keys` that no row of `table` names (ignoring letter case as
// COLLATE NOCASE does), or null. The table is read once, not once a key:
// this runs before the window's first paint. Only texts can equal a name.
// A read that fails leaves the names read so far, so a key is reported
// missing, and the connection keeps the failure for isBusy.
template <typename Keys>
const char* firstMissing(sqlite3* db, const char* table, const Keys& keys) {
    std::set<std::string> names;
    if (const StatementHandle stmt = prepareStatement(db, std::string("SELECT Attribute FROM ") + table)) {
        while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
            if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT) continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            names.insert(foldedCase(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)))));
        }
    }
    for (const char* key : keys)
        if (names.count(foldedCase(key)) == 0) return key;
    return nullptr;
}

// A lock conflict is another program at work, not damage.
bool isBusy(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Whether another process holds any of the byte locks SQLite takes on `file`
// from `start` on (a reader, a writer, or a connection to a WAL store).
bool lockedByAnotherProcess(const std::string& file, off_t start, off_t length) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    return ::fcntl(fd.get(), F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Whether another process is using the store: its lock bytes (rollback
// journal) or those of its shared-memory file (WAL).
bool inUseElsewhere(const std::string& path) {
    constexpr off_t kPendingByte = 0x40000000;  // SQLite's lock bytes start here
    return lockedByAnotherProcess(path, kPendingByte, 512) || lockedByAnotherProcess(path + "-shm", 120, 16);
}

// Empty text when the store is usable, else what is wrong with it.
std::string findProblem(sqlite3* db) {
    std::string verdict;
    {
        const StatementHandle stmt = prepareStatement(db, "PRAGMA quick_check");
        if (!stmt) return sqlite3_errmsg(db);
        if (sqlite3_step(stmt.get()) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            verdict = text ? text : "";
        } else {
            verdict = sqlite3_errmsg(db);
        }
    }
    if (verdict != "ok") return verdict;
    for (const char* probe : kProbes)
        if (!prepareStatement(db, probe)) return sqlite3_errmsg(db);
    if (const char* name = firstMissing(db, "Characteristics", key::kIntegers))
        return std::string("the value ") + name + " is missing";
    if (const char* name = firstMissing(db, "Booleans", key::kFlags))
        return std::string("the flag ") + name + " is missing";
    if (const char* name = firstMissing(db, "Strings", key::kTexts))
        return std::string("the text ") + name + " is missing";
    return {};
}

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

StoreHealth prepareStore(const std::string& path, int busyWaitMs) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // A link whose target is missing is the user's: the store is made
        // where it points if that can be done, and the link is never removed.
        const bool link = std::filesystem::is_symlink(path, error);
        if (createStore(path)) return UsableStore{UsableStore::State::Created, {}, {}};
        return fail(link ? "the character store " + path + " is a link to " +
                               std::filesystem::read_symlink(path, error).string() +
                               ", which does not exist and could not be created"
                         : "the character store " + path + " is missing and could not be created",
                    StoreFault::Unusable);
    }

    auto inUse = [&](const std::string& why) -> StoreHealth {
        return fail(path + " is in use by another program (" + why + ")", StoreFault::InUse);
    };

    std::string problem;
    bool busy = false;
    {
        const SqliteOpen db = openSqlite(path, SQLITE_OPEN_READWRITE);
        if (!db.ok()) {
            problem = db.handle ? sqlite3_errmsg(db.handle.get()) : "cannot be opened";
        } else {
            sqlite3* handle = db.handle.get();
            sqlite3_busy_timeout(handle, busyWaitMs);
            // One read transaction over the whole check: another program cannot
            // take the file between two of its queries and make a row look lost.
            const bool reading = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
            problem = findProblem(handle);
            busy = !problem.empty() && isBusy(handle);
            if (reading) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            if (problem.empty() && sqlite3_db_readonly(handle, "main") == 1)
                return fail("the character store " + path + " cannot be written", StoreFault::Unusable);
            // The program writes on every click: a store another program is
            // writing would fail the first of them.
            if (problem.empty() && sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                if (isBusy(handle)) {
                    busy = true;
                    problem = sqlite3_errmsg(handle);
                }
            } else if (problem.empty()) {
                sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            // A store from an older version gains the newer tables, keeping
            // its rows; on this connection, rather than on one more opened
            // (and its log folded in on closing) for one statement.
            if (problem.empty() && !busy) {
                if (const Status upgraded = store::upgradeStore(handle); !upgraded) problem = upgraded.error();
            }
        }
    }  // closed before the file is moved
    if (busy) return inUse(problem);
    if (problem.empty()) return UsableStore{};
    // What looks damaged while another process holds it may be that
    // program's work in progress: not ours to move.
    if (inUseElsewhere(path)) return inUse(problem);

    // Keep the damaged file (and its journal files, which no other process
    // holds) for whoever wants to look.
    const std::string kept = path + ".damaged-" + timestamp();
    std::filesystem::rename(path, kept, error);
    if (error)
        return fail("the character store " + path + " is unusable (" + problem +
                        ") and could not be set aside: " + error.message(),
                    StoreFault::Unusable);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, kept + suffix, ignored);
    }
    if (!createStore(path))
        return fail("a fresh character store could not be created at " + path, StoreFault::Unusable);
    return UsableStore{UsableStore::State::Replaced, kept, problem};
}

std::string describe(const StoreHealth& health) {
    if (!health) {
        switch (health.detail()) {
            case StoreFault::Unusable:
                return "The character store cannot be used: " + health.error() +
                       ".\n\nCharacters cannot be generated until this is put right.";
            case StoreFault::InUse:
                return "The character store " + health.error() +
                       ".\n\nNothing was changed. Close the other program, then choose Retry; or Quit.";
        }
        return {};
    }
    if (health->state != UsableStore::State::Replaced) return {};
    return "The character store could not be used (" + health->problem +
           "), so Zelvars started a fresh one.\n\nThe old file was kept as:\n" + health->keptAs;
}

}  // namespace zv::store
