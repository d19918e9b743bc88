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
    BenchGround(const BenchGround&) = delete;
    BenchGround& operator=(const BenchGround&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The benchmark's session: a store of the ground's kind, the ground's
    // copy of the rules, failures shown, and the seeded dice.
    store::Session& session() { return *session_; }
    // Runs SQL on this ground's copy of the rules (to fix its targets, say).
    void changeRules(const std::string& sql);

private:
    std::filesystem::path folder_;
    std::unique_ptr<store::MemoryStore> memory_;
    store::RandomDice dice_;
    std::unique_ptr<store::Session> session_;
};

const char* kindName(StoreKind kind);

}  // namespace zv::bench
