// The File menu's open and save commands, and opening a file the desktop
// hands to the program.
#pragma once

#include <QString>

class QWidget;

namespace zv {

// "Open Character…": the open dialog, then the file.
void openCharacterFromDialog(QWidget* window);
// Opens one character file into the main window; a file that cannot be
// opened leaves the current character as it was and says why. True when
// the file was opened; it then heads the recent files.
bool openCharacterFile(QWidget* window, const QString& path);
// The same for a file handed over from outside (the desktop, a second copy
// of the program): while a dialog is up, a career step may be waiting for
// its answer, so the open waits until no dialog is shown.
void openCharacterFileWhenFree(QWidget* window, const QString& path);
// "Save Character…": the save dialog, then the file. True when the file was
// written; it then heads the recent files. A cancelled dialog or a failed
// save (which says why) is false.
bool saveCharacterFromDialog(QWidget* window);

// The file a character in the window was last opened from or saved to;
// empty for one rolled and never saved. Wiping the character clears it.
QString currentCharacterFile();
void setCurrentCharacterFile(const QString& path);

}  // namespace zv
