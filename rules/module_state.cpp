// Clearing the term state between characters.
#include "rules/module_state.hpp"

namespace Module1 {

void ClearTermState() {
    zv::TermState& term = Term();
    term.dutyAssignment.clear();
    term.transfer = false;
    term.promoted = false;
    term.promotionSkill = false;
    term.firstTerm = false;
}

}  // namespace Module1
