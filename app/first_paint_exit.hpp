// For measuring start-up: with ZELVARS_EXIT_AFTER_FIRST_PAINT=1 in the
// environment the program quits as soon as the main window has painted once.
#pragma once

class QWidget;

namespace zv {
void exitAfterFirstPaintIfAsked(QWidget* window);
}
