// Dialogs that must be answered, hung over their window like a sheet: no
// title bar, so no window manager offers a close, minimise or maximise
// button that the dialog would have to ignore (some draw them whatever the
// window asks for); a frame of its own marks the sheet's edge.
#pragma once

#include <Qt>

class QDialog;

namespace zv::ui {

inline constexpr Qt::WindowFlags kSheetFlags = Qt::Dialog | Qt::FramelessWindowHint;

// Draws the sheet's edge around the whole dialog, behind its controls; after
// the dialog has its size.
void frameSheet(QDialog* dialog);

}  // namespace zv::ui
