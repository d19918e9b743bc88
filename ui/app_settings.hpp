// The program's settings, in one file for every part of it
// (~/.config/Zelvars/Zelvars.conf on Linux): named here once, so no setting
// can go to a file of another organisation or application name.
#pragma once

#include <QSettings>

namespace zv::ui {

inline QSettings appSettings() { return QSettings(QSettings::UserScope, "Zelvars", "Zelvars"); }

// Earlier versions kept the window places and Roll My Own Dice in a file of
// no organisation ("Unknown Organization/Zelvars.conf"). What that file holds
// and the program's own does not yet is taken over, once, and the stray file
// goes. Run at start-up, after the application has its name.
void adoptStraySettings();

}  // namespace zv::ui
