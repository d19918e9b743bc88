// Where the character store lives: in the resource folder beside the rules,
// unless this user cannot write there (a system-wide install), in which case
// each user keeps a store of their own.
#pragma once

#include <string>

namespace zv::store {

// Installed copies (make install, the package) put a file of this name in
// their resource folder: the store then always lives in the user's folder.
inline constexpr const char* kInstalledForAllUsers = "installed-for-all-users";

// `shippedStore` when this user can write it and its folder (SQLite writes
// its journal files beside it) and the folder is not an installed copy's;
// otherwise `userFolder`/chardata.rsd, the
// folder made if need be. Falls back to `shippedStore` when there is no
// user folder to use, so the start-up check reports the problem.
std::string storeLocation(const std::string& shippedStore, const std::string& userFolder);

// Whether this user cannot keep the store at `shippedStore` (see above), so
// that it needs a folder of the user's own.
bool storeNeedsUserFolder(const std::string& shippedStore);

// The user's own data folder for Zelvars, from XDG_DATA_HOME (when it is an
// absolute path) or HOME, as the desktop defines it. Empty when neither is
// set: never a folder under "/" (which is where root's store would land with
// HOME unset).
std::string userDataFolder(const char* home, const char* xdgDataHome);

}  // namespace zv::store
