// The wizard's term state, carried from one button press to the next. The
// wizard owns it; the rules reach it through the session they are given.
#pragma once

#include "store/character_state.hpp"
#include "store/session.hpp"

namespace Module1 {

// The term state of the session's wizard (the session's own when it has none).
inline zv::store::TermState& Term(zv::store::Session& session) { return session.term(); }

// Clears what a new character must not inherit: the duty and the four flags.
void ClearTermState(zv::store::Session& session);

}  // namespace Module1
