// The resume record in the store of the session given, and the Resume
// table added to an older store file.
#include "store/resume_store.hpp"

#include <sqlite3.h>

#include <memory>

#include "store/character_store.hpp"
#include "store/session.hpp"

namespace zv::store {

namespace {
constexpr const char* kCreateResume = "CREATE TABLE IF NOT EXISTS Resume (Record TEXT NOT NULL)";
}

bool writeResume(Session& session, const std::string& text) { return session.store().writeResume(text); }
std::optional<std::string> readResume(Session& session) { return session.store().readResume(); }
void clearResume(Session& session) { session.store().clearResume(); }

Status upgradeStore(sqlite3* db) {
    char* error = nullptr;
    if (sqlite3_exec(db, kCreateResume, nullptr, nullptr, &error) == SQLITE_OK) return success();
    const std::unique_ptr<char, decltype(&sqlite3_free)> owned(error, sqlite3_free);
    return fail(error ? error : "failed");
}

}  // namespace zv::store
