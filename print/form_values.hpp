// How the record form turns stored values into the texts it prints: the
// short office names, the home tech level, cash, and the order of the lists.
#pragma once

#include <string>
#include <vector>

namespace zv::print {

// The office's name as the form abbreviates it (rules/offices.hpp), ignoring
// letter case; empty for any other text (no office yet, or an unknown one).
std::string shortOfficeName(const std::string& office);

// The home tech level as the form shows it: the number for 7..15, empty for
// none chosen.
std::string homeTLText(int level);

// "Cr" and the amount without grouping when above 0, else empty.
std::string cashText(int cash);

// The list entries in the form's order: letters compared ignoring case
// (plain ASCII folding), ties broken by byte order so the result never
// depends on the store's row order. Bytes above ASCII (UTF-8) sort by code
// point, after every ASCII character.
std::vector<std::string> sortedForForm(std::vector<std::string> entries);

}  // namespace zv::print
