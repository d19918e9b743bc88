// Making sure the character store file exists before the first operation.
#pragma once

#include <string>

namespace zv::store {

// The store's tables and rows, from resources/chardata.sql.
extern const char* const kStoreSchemaSql;

// Writes a fresh store with its rows to `path`, which must not exist.
bool createStore(const std::string& path);

}  // namespace zv::store
