// Terms, rank and office.
#pragma once

#include <string>

namespace zv {

class Session;

// Promotion stops at this rank.
inline constexpr int kHighestRank = 9;
// The last term that may end in a reenlistment attempt, and the term after
// which every character musters out for age.
inline constexpr int kLastTermToReenlist = 6;
inline constexpr int kRetirementTerm = 8;

}  // namespace zv

namespace Module1 {

// Stores and shows the term and assignment, and logs the bold term line.
void SetTerm(zv::Session& session, int term, int assignment);
// Raises the rank by one and shows and logs its title.
void IncRank(zv::Session& session);
// Rolls an office of the character's branch.
std::string GetOffice(zv::Session& session);
// First-term training: the office's skill, a year of age, the next assignment.
void DoInitialTraining(zv::Session& session, const std::string& office);

}  // namespace Module1
