// An in-memory character store, shared by name with the store's connection.
#include "store/memory_store.hpp"

#include <atomic>
#include <utility>

#include <unistd.h>

#include "store/store_file.hpp"

namespace zv::store {

MemoryStore::MemoryStore() {
    static std::atomic<int> counter{0};
    uri_ = "file:zelvars-memory-" + std::to_string(getpid()) + "-" + std::to_string(counter++) +
           "?mode=memory&cache=shared";
    SqliteOpen opened = openSqlite(uri_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    if (opened.ok() && sqlite3_exec(opened.handle.get(), kStoreSchemaSql, nullptr, nullptr, nullptr) == SQLITE_OK)
        anchor_ = std::move(opened.handle);
}

}  // namespace zv::store
