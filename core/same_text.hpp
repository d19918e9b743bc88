// Text equality that ignores letter case, the way every name in the rules is
// compared (offices, table names, characteristic codes, benefits).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/ascii_case.hpp"

namespace zv {

inline bool sameText(const std::string& a, const std::string& b) { return equalsIgnoringCase(a, b); }

inline bool containsText(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameText(n, name); });
}

}  // namespace zv
