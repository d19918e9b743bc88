// Checking, setting aside and recreating the character store.
#include "store/store_health.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "store/resume_store.hpp"
#include "store/store_file.hpp"

namespace zv {

namespace {

// What a usable store must hold: each table with its columns, and the rows
// the program updates but never inserts.
constexpr const char* kProbes[] = {
    "SELECT Attribute, Value FROM Characteristics LIMIT 0",
    "SELECT Attribute, Value FROM Booleans LIMIT 0",
    "SELECT Attribute, Value FROM Strings LIMIT 0",
    "SELECT Skill, Level FROM Skills LIMIT 0",
    "SELECT Benefit, Number FROM Benefits LIMIT 0",
    "SELECT Assignment, Number FROM SpecialAssignments LIMIT 0",
};
constexpr const char* kIntKeys[] = {"Strength", "Dexterity", "Endurance", "Intelligence", "Education", "Social",
                                    "Age",      "Term",      "Assignment", "Rank",        "Cash"};
constexpr const char* kBoolKeys[] = {"College", "Honors", "Bureaucracy", "Administrator"};

bool hasRow(sqlite3* db, const char* table, const char* key) {
    const std::string sql = std::string("SELECT 1 FROM ") + table + " WHERE Attribute = ?1 COLLATE NOCASE";
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    return found;
}

// Empty text when the store is usable, else what is wrong with it.
std::string findProblem(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        std::string problem = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return problem;
    }
    std::string verdict;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        verdict = text ? text : "";
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    if (verdict != "ok") return verdict;
    for (const char* probe : kProbes) {
        if (sqlite3_prepare_v2(db, probe, -1, &stmt, nullptr) != SQLITE_OK) {
            std::string problem = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            return problem;
        }
        sqlite3_finalize(stmt);
    }
    for (const char* key : kIntKeys)
        if (!hasRow(db, "Characteristics", key)) return std::string("the value ") + key + " is missing";
    for (const char* key : kBoolKeys)
        if (!hasRow(db, "Booleans", key)) return std::string("the flag ") + key + " is missing";
    if (!hasRow(db, "Strings", "Office")) return "the text Office is missing";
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

StoreHealth prepareStore(const std::string& path) {
    StoreHealth health;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (createStore(path)) {
            health.state = StoreHealth::State::Created;
        } else {
            health.state = StoreHealth::State::Unusable;
            health.problem = "the character store " + path + " is missing and could not be created";
        }
        return health;
    }

    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "cannot be opened";
    } else {
        problem = findProblem(db);
        if (problem.empty() && sqlite3_db_readonly(db, "main") == 1) {
            sqlite3_close_v2(db);
            health.state = StoreHealth::State::Unusable;
            health.problem = "the character store " + path + " cannot be written";
            return health;
        }
    }
    sqlite3_close_v2(db);
    // A store from an older version gains the newer tables, keeping its rows.
    if (problem.empty()) problem = store::upgradeStore(path);
    if (problem.empty()) return health;

    // Keep the damaged file (and its journal files) for whoever wants to look.
    const std::string kept = path + ".damaged-" + timestamp();
    std::filesystem::rename(path, kept, error);
    if (error) {
        health.state = StoreHealth::State::Unusable;
        health.problem = "the character store " + path + " is unusable (" + problem +
                         ") and could not be set aside: " + error.message();
        return health;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored)) std::filesystem::rename(path + suffix, kept + suffix, ignored);
    }
    health.keptAs = kept;
    if (createStore(path)) {
        health.state = StoreHealth::State::Replaced;
        health.problem = problem;
    } else {
        health.state = StoreHealth::State::Unusable;
        health.problem = "a fresh character store could not be created at " + path;
    }
    return health;
}

std::string describe(const StoreHealth& health) {
    switch (health.state) {
    case StoreHealth::State::Healthy:
    case StoreHealth::State::Created:
        return {};
    case StoreHealth::State::Replaced:
        return "The character store could not be used (" + health.problem +
               "), so Zelvars started a fresh one.\n\nThe old file was kept as:\n" + health.keptAs;
    case StoreHealth::State::Unusable:
        return "The character store cannot be used: " + health.problem +
               ".\n\nCharacters cannot be generated until this is put right.";
    }
    return {};
}

}  // namespace zv
