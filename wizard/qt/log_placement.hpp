// Where the log window goes beside the main window, so that all of it,
// scroll bar and close button included, stays on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zv::wizard::qt {

// The log window's frame rectangle for the main window's frame `mainFrame`,
// the log's frame size `logFrame` and the screen's available area: right of
// the main window, top edges level, if it fits there; else left of it; else
// overlapping it against the area's right edge. Moved down or up as little as
// keeps it inside the area, and cut to the area's size if larger than it.
QRect logWindowPlacement(const QRect& mainFrame, const QSize& logFrame, const QRect& available);

// Where the two windows stand when the log first appears.
struct WindowPair {
    QPoint mainTopLeft;  // the main window's frame, moved or not
    QRect log;           // the log's frame
    bool sideBySide;     // false: the log overlaps the main window
};

// The first place of the log: where the two fit side by side in the area's
// width, beside the main window, which moves (as little as it must, and only
// sideways) when neither side has room where it stands; where they do not fit,
// the main window stays and the log overlaps it as logWindowPlacement says.
WindowPair windowPairPlacement(const QRect& mainFrame, const QSize& logFrame, const QRect& available);

// Whether a log frame stands level beside the main window's, touching it.
bool besideMainWindow(const QRect& mainFrame, const QRect& logFrame);

}  // namespace zv::wizard::qt
