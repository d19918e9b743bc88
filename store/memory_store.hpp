// A SQLite character store that lives in memory for as long as this object
// does: for tests and benchmarks that want the file store's SQL without its
// file (what the disk costs, say). The batch uses the plain store instead.
#pragma once

#include <string>

#include "store/sqlite_handle.hpp"

namespace zv::store {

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

}  // namespace zv::store
