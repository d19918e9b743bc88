// Storage for the wizard's term state.
#include "rules/module_state.hpp"

namespace Module1 {

std::string DutyAssignment;
std::string SkillSelection;
std::string NewOffice;
bool Transfer = false;
bool Promoted = false;
bool PromotionSkill = false;
bool FirstTerm = false;

void ClearTermState() {
    DutyAssignment.clear();
    Transfer = false;
    Promoted = false;
    PromotionSkill = false;
    FirstTerm = false;
}

}  // namespace Module1
