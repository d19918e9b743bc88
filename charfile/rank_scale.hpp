// The service's second rank scale, which character files and exports carry
// beside the rank number.
#pragma once

#include <optional>
#include <string>

namespace zv::charfile {

// 0 to 6 as text: "0" for anyone not an officer, an officer's rank number 1
// to 9 mapped onto the scale, nothing when that number has no place on it.
std::optional<std::string> vantrelRankNumber(bool officer, int rankNumber);

}  // namespace zv::charfile
