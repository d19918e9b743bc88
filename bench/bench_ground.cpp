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
    return "file";
}

BenchGround::BenchGround(StoreKind kind, std::uint64_t seed) : dice_(seed) {
    static int counter = 0;
    folder_ = std::filesystem::path(ZELVARS_BENCH_FOLDER) /
              ("zelvars-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path shipped = ZELVARS_BENCH_RESOURCES;
    std::filesystem::copy_file(shipped / "staticdata.rsd", folder_ / "staticdata.rsd");
    Module1::staticdbFile = (folder_ / "staticdata.rsd").string();
    if (kind == StoreKind::File) {
        std::filesystem::copy_file(shipped / "chardata.rsd", folder_ / "chardata.rsd");
        Module1::chardbFile = (folder_ / "chardata.rsd").string();
    } else if (kind == StoreKind::Memory) {
        memory_ = std::make_unique<MemoryStore>();
        Module1::chardbFile = memory_->path();
    } else {
        plain_ = std::make_unique<Session>(std::make_unique<store::PlainStore>(), Module1::staticdbFile);
        scope_ = std::make_unique<SessionScope>(*plain_);
    }
    resetPorts();
    plainFailures().echo = true;  // a failure would spoil the figures: show it
    Module1::ClearTermState(session());
    setDiceSource(&dice_);
}

BenchGround::~BenchGround() {
    store::disconnect();
    rules::disconnect();
    setDiceSource(nullptr);
    resetPorts();
    scope_.reset();
    plain_.reset();
    memory_.reset();
    std::filesystem::remove_all(folder_);
}

void BenchGround::changeRules(const std::string& sql) {
    rules::disconnect();
    const SqliteOpen db = openSqlite(Module1::staticdbFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(db.handle.get(), sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace zv::bench
