// The wizard's term state, carried from one button press to the next.
#pragma once

#include <string>

namespace Module1 {

// Duty of the current year ("Transfer" while a transfer is being decided);
// empty while none is rolled.
extern std::string DutyAssignment;
// The generic skill to resolve, then the specific skill chosen.
extern std::string SkillSelection;
// The office offered by a reassignment roll.
extern std::string NewOffice;
// A transfer has been offered and not yet carried out.
extern bool Transfer;
// An administrator was promoted this term.
extern bool Promoted;
// The skill page is showing for a promotion's skill.
extern bool PromotionSkill;
// Initial training is still due after the honours office choice.
extern bool FirstTerm;

// Clears what a new character must not inherit: the duty and the four flags.
void ClearTermState();

}  // namespace Module1
