// Terms, rank and office.
#pragma once

#include <string>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::rules {

// Promotion stops at this rank.
inline constexpr int kHighestRank = 9;
// The last term that may end in a reenlistment attempt, and the term after
// which every character musters out for age.
inline constexpr int kLastTermToReenlist = 6;
inline constexpr int kRetirementTerm = 8;

}  // namespace zv::rules

namespace Module1 {

// Stores and shows the term and assignment, and logs the bold term line.
void SetTerm(zv::store::Session& session, int term, int assignment);
// Raises the rank by one and shows and logs its title.
void IncRank(zv::store::Session& session);
// Rolls an office of the character's branch.
std::string GetOffice(zv::store::Session& session);
// First-term training: the office's skill, a year of age, the next assignment.
void DoInitialTraining(zv::store::Session& session, const std::string& office);

}  // namespace Module1
