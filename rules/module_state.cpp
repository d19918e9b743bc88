// Clearing the term state between characters.
#include "rules/module_state.hpp"

namespace Module1 {

void ClearTermState(zv::store::Session& session) {
    zv::store::TermState& term = Term(session);
    term.dutyAssignment.clear();
    term.transfer = false;
    term.promoted = false;
    term.promotionSkill = false;
    term.firstTerm = false;
}

}  // namespace Module1
