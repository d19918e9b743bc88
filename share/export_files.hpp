// Writing the text block or the JSON document of the character now in the
// main window to a file, replacing an existing one only once complete.
#pragma once

#include <string>

#include "core/result.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::share {

Status exportTextFile(store::Session& session, const std::string& path);
Status exportJsonFile(store::Session& session, const std::string& path, const std::string& date);

}  // namespace zv::share
