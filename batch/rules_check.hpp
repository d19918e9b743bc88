// Checks a rules database chosen with --rules before the run starts: the file
// exists, is an SQLite database, and holds every table and column the rules read.
#pragma once

#include <optional>
#include <string>

namespace zv::batch {

// nullopt when `path` can serve as the rules database; otherwise one line
// naming what is wrong ("…: no table Cash"). Opens the file read-only and
// never creates or changes it.
std::optional<std::string> checkRulesFile(const std::string& path);

}  // namespace zv::batch
