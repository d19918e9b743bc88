// Creating the character store file.
#include "store/store_file.hpp"

#include <sqlite3.h>

#include "store/sqlite_handle.hpp"

#include <filesystem>
#include <system_error>

namespace zv::store {

bool createStore(const std::string& path) {
    // Only what this call made is removed on failure: a link of the user's
    // (whose target may be missing) stays where it is.
    std::error_code error;
    const bool nothingThere = !std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !error;
    bool ok;
    {
        const SqliteOpen db = openSqlite(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE);
        ok = db.ok();
        ok = ok && sqlite3_exec(db.handle.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_exec(db.handle.get(), kStoreSchemaSql, nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_exec(db.handle.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }  // closed before a failed file is removed
    if (!ok && nothingThere) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
            std::filesystem::remove(path, ignored);
    }
    return ok;
}

}  // namespace zv::store
