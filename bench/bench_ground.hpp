// What every benchmark stands on: fresh copies of the shipped database files
// (or a SQLite store in memory, or a plain store), quiet failure reports, and
// seeded dice.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "store/dice.hpp"
#include "store/memory_store.hpp"
#include "store/session.hpp"

namespace zv::bench {

// File: chardata.rsd on disk; Memory: a SQLite database in memory; Plain:
// the plain store the batch uses, no SQL at all.
enum class StoreKind { File, Memory, Plain };

class BenchGround {
public:
    explicit BenchGround(StoreKind kind, std::uint64_t seed = 1);
    ~BenchGround();

    const std::filesystem::path& folder() const { return folder_; }
    // Runs SQL on this ground's copy of the rules (to fix its targets, say).
    void changeRules(const std::string& sql);

private:
    std::filesystem::path folder_;
    std::unique_ptr<MemoryStore> memory_;
    std::unique_ptr<Session> plain_;  // bound for the ground's life
    std::unique_ptr<SessionScope> scope_;
    RandomDice dice_;
};

const char* kindName(StoreKind kind);

}  // namespace zv::bench
