// Checks a rules database chosen with --rules before the run starts: the file
// exists, is an SQLite database, and holds every table and column the rules read.
#pragma once

#include <string>

#include "core/result.hpp"

namespace zv::batch {

// Whether `path` can serve as the rules database; if not, one line naming
// what is wrong ("…: no table Cash"). Opens the file read-only and never
// creates or changes it.
Status checkRulesFile(const std::string& path);

}  // namespace zv::batch
