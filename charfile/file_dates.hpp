// The dates read from the last opened character file; the printed form uses
// the creation date. The wizard owns them; the file reader and the form reach
// them through the session they are given.
#pragma once

#include "store/character_state.hpp"
#include "store/session.hpp"

namespace FileModule {
// The file dates of the session's wizard (the session's own when it has none).
inline zv::store::FileDates& Dates(zv::store::Session& session) { return session.fileDates(); }
}  // namespace FileModule
