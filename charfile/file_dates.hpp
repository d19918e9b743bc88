// The dates read from the last opened character file; the printed form uses
// the creation date.
#pragma once

#include <string>

namespace FileModule {
extern std::string creation_date;
extern std::string modification_date;
}  // namespace FileModule
