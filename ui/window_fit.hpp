// A window of fixed size on a screen too small for it: its content scrolls
// inside what the screen has room for, so that every control stays reachable.
#pragma once

#include <QRect>
#include <QSize>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace zv::ui {

// How much of `content` a scroll area shows in `room`: the whole when it
// fits; else what fits, a scroll bar of thickness `scrollBar` taking its room
// on each side that scrolls.
QSize scrolledSize(const QSize& content, const QSize& room, int scrollBar);

// Puts `content`, of fixed size, into a frameless scroll area made the central
// widget of `window`, whose layout keeps it at its content's size. The area
// is as large as the content while the window fits its screen's available
// area, so nothing changes there; on a smaller screen it is cut to fit
// (see fitToScreen), and the control that takes the keyboard focus is
// scrolled into view. Fitted again whenever the window shows or moves: a move
// may bring it to another screen, or tell its frame once the window manager
// has put one round it.
QScrollArea* scrollWhenTooLarge(QMainWindow* window, QWidget* content);

// Fits the scroll area of scrollWhenTooLarge, with the window's frame and
// menu bar round it, into `available`.
void fitToScreen(QMainWindow* window, const QRect& available);

}  // namespace zv::ui
