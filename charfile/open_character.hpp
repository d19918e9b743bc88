// Opening a character file: the checked file's values go into the store, the
// header and the log, replacing the character that was there.
#pragma once

#include <functional>
#include <string>

#include "charfile/character_reader.hpp"
#include "core/result.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::charfile {

// Puts a checked file's character in place. The caller has wiped the current
// character first. Lists go through the store's constant-time bulk adds, so a
// huge count costs no more than a small one; the log comes last, so lines the
// adds append do not survive. A home tech level outside 7 to 15 keeps the
// level selected now.
void restoreCharacter(store::Session& session, const CharacterFile& file);

}  // namespace zv::charfile

namespace FileModule {

// Opens the file at `path`: reads and checks it first, and only when it is
// sound calls `reset` to wipe the current character and restores it. The
// caller supplies the wipe: the main window's resets its wizard and shows the
// final page, headless callers pass wizard::ResetCharacter. A file that
// cannot be opened changes nothing and its message is returned. An empty path
// does nothing.
zv::Status DoOpen(zv::store::Session& session, const std::string& path, const std::function<void()>& reset);

}  // namespace FileModule
