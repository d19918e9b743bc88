// The two fonts of the windows: the standard system font, and the small
// system font of the pages' tables.
#pragma once

#include <QFont>

namespace zv::ui {

QFont standardFont();
// Small enough that table lines stand 13 pixels apart, the pitch the pages'
// multi-line labels are laid out for.
QFont smallFont();
QFont smallBoldFont();

}  // namespace zv::ui
