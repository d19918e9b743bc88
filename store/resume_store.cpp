// The resume record in the store of the session in use, and the Resume
// table added to an older store file.
#include "store/resume_store.hpp"

#include <sqlite3.h>

#include <memory>

#include "store/character_store.hpp"

namespace zv::store {

namespace {
constexpr const char* kCreateResume = "CREATE TABLE IF NOT EXISTS Resume (Record TEXT NOT NULL)";
}

bool writeResume(const std::string& text) { return port().writeResume(text); }
std::optional<std::string> readResume() { return port().readResume(); }
void clearResume() { port().clearResume(); }

Status upgradeStore(sqlite3* db) {
    char* error = nullptr;
    if (sqlite3_exec(db, kCreateResume, nullptr, nullptr, &error) == SQLITE_OK) return success();
    const std::unique_ptr<char, decltype(&sqlite3_free)> owned(error, sqlite3_free);
    return fail(error ? error : "failed");
}

}  // namespace zv::store
