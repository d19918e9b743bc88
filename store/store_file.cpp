// Creating the character store file.
#include "store/store_file.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace zv {

bool createStore(const std::string& path) {
    // Only what this call made is removed on failure: a link of the user's
    // (whose target may be missing) stays where it is.
    std::error_code error;
    const bool nothingThere = !std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !error;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                              nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, kStoreSchemaSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    if (!ok && nothingThere) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
            std::filesystem::remove(path, ignored);
    }
    return ok;
}

}  // namespace zv
