// The wizard's term state, carried from one button press to the next. The
// wizard owns it; the rules reach the one in use through Module1::Term().
#pragma once

#include <string>

#include "store/bound_state.hpp"

namespace zv {

struct TermState {
    // Duty of the current year ("Transfer" while a transfer is being decided);
    // empty while none is rolled.
    std::string dutyAssignment;
    // The generic skill to resolve, then the specific skill chosen.
    std::string skillSelection;
    // The office offered by a reassignment roll.
    std::string newOffice;
    // A transfer has been offered and not yet carried out.
    bool transfer = false;
    // An administrator was promoted this term.
    bool promoted = false;
    // The skill page is showing for a promotion's skill.
    bool promotionSkill = false;
    // Initial training is still due after the honours office choice.
    bool firstTerm = false;

    bool operator==(const TermState&) const = default;
};

using BoundTermState = BoundState<TermState>;

}  // namespace zv

namespace Module1 {

// The term state of the wizard in use (a spare one when there is none).
inline zv::TermState& Term() { return zv::BoundTermState::get(); }

// Clears what a new character must not inherit: the duty and the four flags.
void ClearTermState();

}  // namespace Module1
