// Saving the character in the main window as a character file: the name the
// save dialog suggests, and the save itself.
#pragma once

#include <string>

#include "core/result.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::charfile {

// The character's name, or "Zelvar Bureaucracy Character " / "Zelvar Field
// Character " and the six characteristic digits when it has none, followed by
// ".vcr3". A "/" in the name becomes "-", since no file name can hold one.
std::string defaultFileName(store::Session& session);

// Writes the character to `path`, dated `date` (the short date of today), and
// replaces an existing file only once the new one is complete. Writes no log
// line and leaves the remembered file dates alone.
Status saveCharacter(store::Session& session, const std::string& path, const std::string& date);

}  // namespace zv::charfile
