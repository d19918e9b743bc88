// An in-memory character store, shared by name with the store's connection.
#include "store/memory_store.hpp"

#include <atomic>

#include <unistd.h>

#include "store/store_file.hpp"

namespace zv {

MemoryStore::MemoryStore() {
    static std::atomic<int> counter{0};
    uri_ = "file:zelvars-memory-" + std::to_string(getpid()) + "-" + std::to_string(counter++) +
           "?mode=memory&cache=shared";
    if (sqlite3_open_v2(uri_.c_str(), &anchor_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(anchor_, kStoreSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(anchor_);
        anchor_ = nullptr;
    }
}

MemoryStore::~MemoryStore() { sqlite3_close_v2(anchor_); }

}  // namespace zv
