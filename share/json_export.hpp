// The character as one JSON document for other programs: every value a
// character file holds, the worlds, and the creation log as an array of
// lines. docs/character.schema.json describes it; README explains it.
#pragma once

#include <string>

#include "share/shared_character.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::share {

// The document's "format" field; raised whenever a field changes meaning or
// goes away (added fields keep the number).
inline constexpr int kJsonFormat = 1;

// The document, indented by two blanks and ending in "\n", dated `date` (the
// short date of today, as in a character file).
std::string jsonDocument(const SharedCharacter& character, const std::string& date);

// The document of the character now in the main window.
std::string characterJson(store::Session& session, const std::string& date);

}  // namespace zv::share
