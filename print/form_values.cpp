// The value rules of the record form.
#include "print/form_values.hpp"

#include <algorithm>

#include "rules/offices.hpp"
#include "core/ports.hpp"

namespace zv::print {

namespace {

// Only ASCII A to Z are lowered. Every other byte, including each byte of a multi-byte UTF-8
// character, is returned unchanged.
unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// Case-folded comparison first; byte order only between entries that differ
// in case alone.
bool formOrder(const std::string& a, const std::string& b) {
    // Two folded comparisons tell "less", "greater" and "equal ignoring case" apart. Only in the
    // last case does raw byte order decide, so "Pilot" comes before "pilot" because 'P' is 0x50
    // and 'p' is 0x70.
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
    // An office the rules do not find yields an empty box.
    const rules::Office* known = rules::findOffice(office);
    return known ? known->shortName() : std::string();
}

std::string homeTLText(int level) {
    if (!isHomeTechLevel(level)) return {};
    return std::to_string(level);
}

// Zero and negative amounts give an empty text; 1500 gives "Cr1500".
std::string cashText(int cash) { return cash > 0 ? "Cr" + std::to_string(cash) : std::string(); }

std::vector<std::string> sortedForForm(std::vector<std::string> entries) {
    // formOrder calls two entries equal only when they are the same bytes, so the unstable sort
    // still gives one order for any row order.
    std::sort(entries.begin(), entries.end(), formOrder);
    return entries;
}

}  // namespace zv::print
