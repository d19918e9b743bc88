// Storage for the last opened file's dates.
#include "charfile/file_dates.hpp"

namespace FileModule {
std::string creation_date;
std::string modification_date;
}  // namespace FileModule
