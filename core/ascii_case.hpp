// Letter case ignored the way SQLite's NOCASE ignores it: only the 26 ASCII
// letters fold, whatever locale the process runs in, so a name compared here
// and the same name looked up in a database always agree.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

// 'A'..'Z' to 'a'..'z'; every other byte (UTF-8 included) as it is. Not
// std::tolower: once the toolkit has switched to the user's locale, Turkish
// leaves 'I' alone there.
constexpr char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal bytes need no folding: most names compared are spelt alike.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

// Byte order of the folded texts, as ORDER BY ... COLLATE NOCASE sorts.
inline bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(foldCase(x)) < static_cast<unsigned char>(foldCase(y));
    });
}

inline std::string foldedCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), foldCase);
    return text;
}

}  // namespace zv
