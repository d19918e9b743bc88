// Locating the resource folder from the running executable.
#include "store/resource_files.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace Module1 {

std::string staticdbFile;
std::string chardbFile;

// The resource folder sits beside the executable's parent folder. When the link cannot be read, a
// path in the working directory stands in for the executable.
std::string GetResourceFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::current_path() / "zelvars";
    return (exe.parent_path().parent_path() / "Resources").string();
}

void BindDatabaseFiles() {
    // Rebinding moves every FileStore made without a file.
    const std::filesystem::path folder = GetResourceFolder();
    staticdbFile = (folder / "staticdata.rsd").string();
    chardbFile = (folder / "chardata.rsd").string();
}

// An empty result means the file exists and can be read. An error while checking existence is
// reported as missing.
std::string RulesDatabaseProblem(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return "The rules database is missing:\n" + path +
               "\n\nCharacters cannot be generated without it. Installing Zelvars again puts it back.";
    if (::access(path.c_str(), R_OK) != 0)
        return "The rules database cannot be read:\n" + path +
               "\n\nCharacters cannot be generated until this file can be read.";
    return {};
}

}  // namespace Module1
