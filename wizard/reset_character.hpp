// Wiping the character: store, header, log, file dates and term state. The
// wizard adds its own half (page 0, its contents hidden).
#pragma once

namespace zv {
void ResetCharacter();
}
