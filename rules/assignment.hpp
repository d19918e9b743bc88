// The yearly rolls: duty assignment, survival, promotion, extra skill, school.
#pragma once

#include <string>
#include <vector>

#include "rules/offices.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace Module1 {

// The duty for an adjusted roll of 2 to 12 in the character's branch; empty
// text for any other number. Makes no roll itself.
std::string GetDutyAssignment(zv::store::Session& session, int roll);
// 1 survived, -1 survived but injured, 0 killed.
int GetSurvival(zv::store::Session& session, const std::string& office, const std::string& assignment);
bool GetPromotion(zv::store::Session& session, const std::string& office, const std::string& assignment);
bool GetSkill(zv::store::Session& session, const std::string& office, const std::string& assignment);
// A school, "Administrator" for a commission, or empty text.
std::string GetSchoolAssignment(zv::store::Session& session, const std::string& office);
// One entry taught by the school, or empty text.
std::string GetSchoolSkill(zv::store::Session& session, const std::string& school);

}  // namespace Module1

namespace zv::rules {

// The duties a character of the branch can be rolled into and must then
// survive (a transfer is a move, not a year of duty), each once.
std::vector<std::string> survivedDuties(Branch branch);

}  // namespace zv::rules
