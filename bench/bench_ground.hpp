// What every benchmark stands on: fresh copies of the shipped database files
// (or an in-memory store), quiet failure reports, and seeded dice.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "store/dice.hpp"
#include "store/memory_store.hpp"

namespace zv::bench {

enum class StoreKind { File, Memory };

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
    RandomDice dice_;
};

const char* kindName(StoreKind kind);

}  // namespace zv::bench
