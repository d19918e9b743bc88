// Text equality that ignores letter case, the way every name in the rules is
// compared (offices, table names, characteristic codes, benefits).
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace zv {

inline bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

inline bool containsText(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameText(n, name); });
}

}  // namespace zv
