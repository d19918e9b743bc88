// The six characteristics, in the order the header, the file and the log list
// them: how table entries spell each, its store row, its header field and the
// label of its line when a character is rolled, and whether aging lowers it.
#pragma once

#include <array>

#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv::store {

struct Characteristic {
    const char* code;  // "Str", as table entries and log lines spell it
    const char* key;   // key::kStrength, the store row
    HeaderField field;
    const char* rollLabel;  // "Strength=", the roll's log line
    bool ages;              // aging can lower it
};

inline constexpr std::array<Characteristic, 6> kCharacteristics{{
    {"Str", key::kStrength, HeaderField::Str, "Strength=", true},
    {"Dex", key::kDexterity, HeaderField::Dex, "Dexterity=", true},
    {"End", key::kEndurance, HeaderField::End, "Endurance=", true},
    {"Int", key::kIntelligence, HeaderField::Int, "Intelligence=", true},
    {"Edu", key::kEducation, HeaderField::Edu, "Education=", false},
    {"Soc", key::kSocial, HeaderField::Soc, "Social Standing=", false},
}};

}  // namespace zv::store
