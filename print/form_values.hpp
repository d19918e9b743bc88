// How the record form turns stored values into the texts it prints: the
// short office names, the home tech level, cash, and the order of the lists.
#pragma once

#include <string>
#include <vector>

namespace zv::print {

// "Administration" -> "Admin." and the other six offices, ignoring letter
// case; empty for any other text (no office yet, or an unknown one).
std::string shortOfficeName(const std::string& office);

// The item text of the home tech level menu: index 0 is "15", index 8 is "7";
// empty for an index outside the menu.
std::string homeTLText(int index);

// "Cr" and the amount without grouping when above 0, else empty.
std::string cashText(int cash);

// The list entries in the form's order: letters compared ignoring case
// (plain ASCII folding), ties broken by byte order so the result never
// depends on the store's row order. Bytes above ASCII (UTF-8) sort by code
// point, after every ASCII character.
std::vector<std::string> sortedForForm(std::vector<std::string> entries);

}  // namespace zv::print
