// The program's settings, in one file for every part of it
// (~/.config/Zelvars/Zelvars.conf on Linux): named here once, so no setting
// can go to a file of another organisation or application name.
#pragma once

#include <QSettings>

namespace zv {

inline QSettings appSettings() { return QSettings(QSettings::UserScope, "Zelvars", "Zelvars"); }

}  // namespace zv
