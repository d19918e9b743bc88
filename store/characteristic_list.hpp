// The six characteristics, in the order the header, the file and the log list
// them: how table entries spell each, its store row, its header field and the
// label of its line when a character is rolled, and whether aging lowers it.
#pragma once

#include <array>

#include "store/ports.hpp"

namespace zv {

struct Characteristic {
    const char* code;      // "Str", as table entries and log lines spell it
    const char* key;       // "Strength", the store row
    HeaderField field;
    const char* rollLabel; // "Strength=", the roll's log line
    bool ages;             // aging can lower it
};

inline constexpr std::array<Characteristic, 6> kCharacteristics{{
    {"Str", "Strength", HeaderField::Str, "Strength=", true},
    {"Dex", "Dexterity", HeaderField::Dex, "Dexterity=", true},
    {"End", "Endurance", HeaderField::End, "Endurance=", true},
    {"Int", "Intelligence", HeaderField::Int, "Intelligence=", true},
    {"Edu", "Education", HeaderField::Edu, "Education=", false},
    {"Soc", "Social", HeaderField::Soc, "Social Standing=", false},
}};

}  // namespace zv
