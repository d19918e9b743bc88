// Where a window of our own first opens: over the window it belongs to, as a
// dialog does, rather than wherever the window manager finds room.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zv::ui {

// The frame rectangle of a window of frame size `frame` centred on the frame
// `owner`, moved as little as keeps it inside the screen's available area, and
// against the area's top-left corner when it is larger than the area.
QRect centredOn(const QRect& owner, const QSize& frame, const QRect& available);

// Moves a top-level window that has not been shown yet to the centre of the
// window of `owner`, on that window's screen, first making it smaller, where
// its least size allows, when it is larger than the screen's available area.
// Nothing without an owner.
void placeOver(QWidget* window, const QWidget* owner);

}  // namespace zv::ui
