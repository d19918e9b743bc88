// Today's date as the user reads it, for what a character is stamped with on
// the day: a file's dates, the record form's box 1, an export.
#pragma once

#include <QString>

namespace zv::ui {

// Today's date as the platform's short date text.
QString todayShortDate();

}  // namespace zv::ui
