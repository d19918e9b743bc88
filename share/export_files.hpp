// Writing the text block or the JSON document of the character now in the
// main window to a file, replacing an existing one only once complete.
#pragma once

#include <string>

#include "charfile/result.hpp"

namespace zv::share {

charfile::Result exportTextFile(const std::string& path);
charfile::Result exportJsonFile(const std::string& path, const std::string& date);

}  // namespace zv::share
