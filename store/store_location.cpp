// Where the character store lives: the resource folder, or the user's own
// data folder when the resource folder is not theirs to write.
#include "store/store_location.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace zv::store {

namespace {

bool writableHere(const std::filesystem::path& store) {
    std::error_code error;
    std::filesystem::path folder = store.parent_path();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    // A missing store is created at start-up, which the folder allows.
    if (!std::filesystem::exists(store, error)) return !error;
    return ::access(store.c_str(), R_OK | W_OK) == 0;
}

// An installed copy's resource folder holds this file: the folder is the
// system's, even for root, who could write it. Keeping root's store there
// would change a file the package manager owns and leave journal and lock
// files behind when the package is removed.
bool installedForAllUsers(const std::filesystem::path& store) {
    std::error_code error;
    return std::filesystem::exists(store.parent_path() / kInstalledForAllUsers, error);
}

bool storeIsTheUsers(const std::filesystem::path& store) { return writableHere(store) && !installedForAllUsers(store); }

}  // namespace

bool storeNeedsUserFolder(const std::string& shippedStore) { return !storeIsTheUsers(shippedStore); }

std::string userDataFolder(const char* home, const char* xdgDataHome) {
    if (xdgDataHome && xdgDataHome[0] == '/') return (std::filesystem::path(xdgDataHome) / "Zelvars").string();
    if (home && home[0] != '\0') return (std::filesystem::path(home) / ".local/share/Zelvars").string();
    return {};
}

std::string storeLocation(const std::string& shippedStore, const std::string& userFolder) {
    if (storeIsTheUsers(shippedStore) || userFolder.empty()) return shippedStore;
    std::error_code error;
    std::filesystem::create_directories(userFolder, error);
    if (error) return shippedStore;
    return (std::filesystem::path(userFolder) / "chardata.rsd").string();
}

}  // namespace zv::store
