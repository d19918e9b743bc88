// A character store that lives in memory for as long as this object does:
// for the batch generator, which must never touch the program's own store,
// and for measuring what the disk costs.
#pragma once

#include <string>

#include "store/sqlite_handle.hpp"

namespace zv {

class MemoryStore {
public:
    // Creates the store with its rows; Module1::chardbFile can then be bound
    // to path().
    MemoryStore();
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    const std::string& path() const { return uri_; }
    bool ok() const { return anchor_ != nullptr; }

private:
    std::string uri_;
    SqliteHandle anchor_;  // keeps the shared in-memory database alive
};

}  // namespace zv
