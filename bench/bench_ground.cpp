// Setting up and taking down a benchmark's files.
#include "bench/bench_ground.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include "rules/module_state.hpp"
#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/plain_store.hpp"
#include "core/plain_ports.hpp"
#include "store/resource_files.hpp"
#include "store/sqlite_handle.hpp"

namespace zv::bench {

const char* kindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::File: return "file";
        case StoreKind::Memory: return "memory";
        case StoreKind::Plain: return "plain";
    }
    // Reached only for a value outside the three enumerators.
    return "file";
}

BenchGround::BenchGround(StoreKind kind, std::uint64_t seed) : dice_(seed) {
    // The process id keeps concurrent benchmark processes apart, and the static counter keeps
    // successive grounds of one process apart. The folder is therefore fresh, and the copies below
    // never meet an existing file.
    static int counter = 0;
    folder_ = std::filesystem::path(ZELVARS_BENCH_FOLDER) /
              ("zelvars-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path shipped = ZELVARS_BENCH_RESOURCES;
    const std::string rules = (folder_ / "staticdata.rsd").string();
    std::filesystem::copy_file(shipped / "staticdata.rsd", rules);
    // The program's own files name the ground's too, for what reads them.
    Module1::staticdbFile = rules;
    if (kind == StoreKind::File) {
        std::filesystem::copy_file(shipped / "chardata.rsd", folder_ / "chardata.rsd");
        Module1::chardbFile = (folder_ / "chardata.rsd").string();
        session_ = std::make_unique<store::Session>(Module1::chardbFile, rules);
    } else if (kind == StoreKind::Memory) {
        memory_ = std::make_unique<store::MemoryStore>();
        // The program's character-file name points at the in-memory database, so whatever reads
        // Module1::chardbFile reaches the same store as the session.
        Module1::chardbFile = memory_->path();
        session_ = std::make_unique<store::Session>(memory_->path(), rules);
    } else {
        session_ = std::make_unique<store::Session>(std::make_unique<store::PlainStore>(), rules);
    }
    session_->plain().failures.echo = true;  // a failure would spoil the figures: show it
    // dice_ is declared before session_, so it is built first and destroyed after the session that
    // points at it.
    session_->setDice(&dice_);
}

BenchGround::~BenchGround() {
    // Both connections are closed and the session is released before the memory store and the
    // folder go. This way the folder is removed only after the session is gone.
    store::disconnect(*session_);
    rules::disconnect(*session_);
    session_.reset();
    memory_.reset();
    std::filesystem::remove_all(folder_);
}

void BenchGround::changeRules(const std::string& sql) {
    // The session's rules connection is closed before the file is opened for writing.
    rules::disconnect(*session_);
    const store::SqliteOpen db = store::openSqlite(session_->rulesFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(db.handle.get(), sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace zv::bench
