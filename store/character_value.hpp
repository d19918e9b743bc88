// The character as it stands, read in one go from the header, the store, the
// log and the dice: what the character file, the text block, the JSON export
// and the record form are made from. This is the raw reading; each of them
// shapes the texts for its own medium (cleaned for XML, on one line, sorted
// for the form).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/ports.hpp"
#include "store/character_store.hpp"

namespace zv::store {

class Session;

struct CharacterValue {
    std::array<std::string, kHeaderFieldCount> header;  // each field's text, as the header shows it
    std::array<int, 6> characteristics{};               // as stored, in kCharacteristics' order
    int homeTechLevel = 0;                              // the header's; 0 while none is chosen
    bool college = false;
    bool honors = false;  // as stored, whether or not the character graduated
    bool administrator = false;
    int cash = 0;
    int rankNumber = 0;
    bool vasMember = false;                 // holds the benefit "Vantrels' Aid"
    std::vector<store::Entry> assignments;  // in store order, with their counts
    std::vector<store::Entry> skills;       // with their levels
    std::vector<store::Entry> possessions;  // with their counts
    std::string log;
    bool diceAtTable = false;  // its dice were rolled at the table

    const std::string& text(HeaderField field) const { return header[static_cast<std::size_t>(field)]; }
};

// Reads the character of this session. A store that cannot be read has
// reported it; what it could not give reads as 0, false or empty.
CharacterValue readCharacter(Session& session);

// A list's entries as "name-number", the name cut to its first `nameLimit`
// characters (never half a character); skills are listed with their names cut
// to kListedSkillName characters.
inline constexpr std::size_t kListedSkillName = 24;
std::vector<std::string> entryTexts(const std::vector<store::Entry>& entries, std::size_t nameLimit);

}  // namespace zv::store
