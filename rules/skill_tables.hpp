// Skill tables: rolling an entry and applying it to the character.
#pragma once

#include <string>
#include <vector>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace Module1 {

// One die, +4 when the table's condition holds; the entry for that roll, or
// empty text.
std::string GetSkillTableSkill(zv::store::Session& session, const std::string& table);
// Asks the user for one specific skill of the generic skill held in
// the term state's skillSelection, and leaves the choice there.
void DoSkillPicker(zv::store::Session& session);

}  // namespace Module1

namespace zv::rules {

// The generic names that send an entry to the skill picker, by where the
// entry was rolled.
extern const std::vector<std::string> kSkillPageGenerics;  // "Space", "Gun Combat", "Vehicle"
extern const std::vector<std::string> kSchoolGenerics;     // "Space", "Gun Combat", "Vehicle"
extern const std::vector<std::string> kMissionGenerics;    // "Space", "Gun Combat"
extern const std::vector<std::string> kAdminRankGenerics;  // "Gun Combat", "Space"

// Applies a rolled entry: a "+" entry raises a characteristic; a generic
// name goes through the skill picker; anything else is added as a skill and
// logged with " +1".
void ResolveEntry(store::Session& session, const std::string& entry, const std::vector<std::string>& generics);

}  // namespace zv::rules
