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
}  // namespace Module1
