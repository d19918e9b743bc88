// Wiping the character: store, header, log, file dates and term state. The
// wizard adds its own half (Page::College, its contents hidden).
#pragma once

namespace zv {
class Session;
void ResetCharacter(Session& session);
}  // namespace zv
