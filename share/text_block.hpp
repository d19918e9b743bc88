// The character as the short plain-text block players paste into forum posts,
// chats and virtual-tabletop importers: three lines, described in README.
#pragma once

#include <string>

#include "share/shared_character.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::share {

// Line 1: name and title, UPP, age, terms, rank and office, "deceased";
// line 2: the skills; line 3: cash, material benefits, special assignments.
// Each line ends in "\n".
std::string textBlock(const SharedCharacter& character);

// The block of the character now in the main window.
std::string characterTextBlock(store::Session& session);

}  // namespace zv::share
