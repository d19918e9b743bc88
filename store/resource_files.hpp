// Where the program's data files live: the resource folder beside the
// executable's folder, and the two database files bound when the main window
// opens.
#pragma once

#include <string>

namespace Module1 {
// Rules database (read only) and character store, as file paths.
extern std::string staticdbFile;
extern std::string chardbFile;

// <folder of the running executable>/../Resources; not checked for existence.
std::string GetResourceFolder();

// Binds both files from the resource folder.
void BindDatabaseFiles();

// The message to show at start-up when the rules database at `path` cannot be
// read (naming the file, so it can be put back), or empty text.
std::string RulesDatabaseProblem(const std::string& path);
}  // namespace Module1
