// Wiping the character: store, header, log, file dates and term state. The
// wizard adds its own half (Page::College, its contents hidden).
#pragma once

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::wizard {
void ResetCharacter(store::Session& session);
}  // namespace zv::wizard
