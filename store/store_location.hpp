// Where the character store lives: in the resource folder beside the rules,
// unless this user cannot write there (a system-wide install), in which case
// each user keeps a store of their own.
#pragma once

#include <string>

namespace zv {

// `shippedStore` when this user can write it and its folder (SQLite writes
// its journal files beside it); otherwise `userFolder`/chardata.rsd, the
// folder made if need be. Falls back to `shippedStore` when there is no
// user folder to use, so the start-up check reports the problem.
std::string storeLocation(const std::string& shippedStore, const std::string& userFolder);

}  // namespace zv
