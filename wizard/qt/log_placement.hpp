// Where the log window goes beside the main window, so that all of it,
// scroll bar and close button included, stays on the screen.
#pragma once

#include <QRect>
#include <QSize>

namespace zv::qt {

// The log window's frame rectangle for the main window's frame `mainFrame`,
// the log's frame size `logFrame` and the screen's available area: right of
// the main window, top edges level, if it fits there; else left of it; else
// overlapping it against the area's right edge. Moved down or up as little as
// keeps it inside the area, and cut to the area's size if larger than it.
QRect logWindowPlacement(const QRect& mainFrame, const QSize& logFrame, const QRect& available);

}  // namespace zv::qt
