// The names of the character store's named values, each spelled once here:
// a misspelt key would compile and read 0, a misspelt constant does not
// compile. The store compares keys ignoring letter case.
#pragma once

#include <array>

namespace zv::store::key {

// Integer values (the Characteristics table).
inline constexpr const char* kStrength = "Strength";
inline constexpr const char* kDexterity = "Dexterity";
inline constexpr const char* kEndurance = "Endurance";
inline constexpr const char* kIntelligence = "Intelligence";
inline constexpr const char* kEducation = "Education";
inline constexpr const char* kSocial = "Social";
inline constexpr const char* kAge = "Age";
inline constexpr const char* kTerm = "Term";
inline constexpr const char* kAssignment = "Assignment";  // the assignment (year) within the term
inline constexpr const char* kRank = "Rank";
inline constexpr const char* kCash = "Cash";

// Flags (the Booleans table).
inline constexpr const char* kCollege = "College";
inline constexpr const char* kHonors = "Honors";
inline constexpr const char* kBureaucracy = "Bureaucracy";      // in the bureaucracy rather than the field
inline constexpr const char* kAdministrator = "Administrator";  // holds an administrator's commission

// Texts (the Strings table).
inline constexpr const char* kOffice = "Office";

// Every row of each table, in the order the new store holds them.
inline constexpr std::array<const char*, 11> kIntegers{
    kStrength, kDexterity, kEndurance, kIntelligence, kEducation, kSocial, kAge, kTerm, kAssignment, kRank, kCash};
inline constexpr std::array<const char*, 4> kFlags{kCollege, kHonors, kBureaucracy, kAdministrator};
inline constexpr std::array<const char*, 1> kTexts{kOffice};

}  // namespace zv::store::key
