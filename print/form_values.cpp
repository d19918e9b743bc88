// The value rules of the record form.
#include "print/form_values.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "store/ports.hpp"

namespace zv::print {

namespace {

unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return fold(static_cast<unsigned char>(x)) == fold(static_cast<unsigned char>(y));
           });
}

// Case-folded comparison first; byte order only between entries that differ
// in case alone.
bool formOrder(const std::string& a, const std::string& b) {
    const auto folded = [](char c) { return fold(static_cast<unsigned char>(c)); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return folded(x) < folded(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return folded(x) < folded(y); });
    if (less || greater) return less;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

std::string shortOfficeName(const std::string& office) {
    static const std::array<std::pair<const char*, const char*>, 7> shortNames{{
        {"Administration", "Admin."},
        {"Detached Duty", "Det. Duty"},
        {"Technical Services", "Tech. Serv."},
        {"Operations", "Operations"},
        {"Communications", "Comm."},
        {"Survey", "Survey"},
        {"Exploration", "Exploration"},
    }};
    for (const auto& [full, shortName] : shortNames)
        if (sameIgnoringCase(office, full)) return shortName;
    return {};
}

std::string homeTLText(int level) {
    if (!isHomeTechLevel(level)) return {};
    return std::to_string(level);
}

std::string cashText(int cash) { return cash > 0 ? "Cr" + std::to_string(cash) : std::string(); }

std::vector<std::string> sortedForForm(std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end(), formOrder);
    return entries;
}

}  // namespace zv::print
