// For measuring start-up: with ZELVARS_EXIT_AFTER_FIRST_PAINT=1 in the
// environment the program quits as soon as the main window has painted once.
#pragma once

#include <functional>

class QWidget;

namespace zv::app {
void exitAfterFirstPaintIfAsked(QWidget* window);

// Runs `task` once the window has painted for the first time: by then the
// window manager has put it in its place, so a box opened over it is centred
// on where it stands rather than where it was before it was placed.
void runAfterFirstPaint(QWidget* window, std::function<void()> task);
}  // namespace zv::app
