// Locating the resource folder from the running executable.
#include "store/resource_files.hpp"

#include <filesystem>
#include <system_error>

namespace Module1 {

std::string staticdbFile;
std::string chardbFile;

std::string GetResourceFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::current_path() / "zelvars";
    return (exe.parent_path().parent_path() / "Resources").string();
}

void BindDatabaseFiles() {
    const std::filesystem::path folder = GetResourceFolder();
    staticdbFile = (folder / "staticdata.rsd").string();
    chardbFile = (folder / "chardata.rsd").string();
}

}  // namespace Module1
