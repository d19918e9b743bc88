// The File menu's open and save commands, and opening a file the desktop
// hands to the program.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace zv {

// "Open Character…": the open dialog, then the file. True when a file was
// opened.
bool openCharacterFromDialog(QWidget* window);
// Opens one character file into the main window; a file that cannot be
// opened leaves the current character as it was and says why. True when
// the file was opened; it then heads the recent files.
bool openCharacterFile(QWidget* window, const QString& path);
// The same for a file handed over from outside (the desktop, a second copy
// of the program): while a dialog is up, a career step may be waiting for
// its answer, so the open waits until no dialog is shown.
void openCharacterFileWhenFree(QWidget* window, const QString& path);
// The same two for a name as the file system spells it (from the command
// line): its bytes reach the file untouched, whether or not they are UTF-8.
bool openNativeCharacterFile(QWidget* window, const QByteArray& fileName);
void openNativeCharacterFileWhenFree(QWidget* window, const QByteArray& fileName);
// Who opens a handed-over file once no dialog is up: the character keeper
// puts itself here so that an unsaved character is asked about first. With
// none, the file is opened straight away.
void setHandedOverOpener(std::function<void(const QByteArray& fileName)> opener);
// "Save Character…": the save dialog, then the file, always with the
// character file extension. True when the file was written; it then heads
// the recent files. A cancelled dialog or a failed save (which says why) is
// false.
bool saveCharacterFromDialog(QWidget* window);
// `path` with ".vcr3" appended unless it already ends so, in any case.
QString withCharacterExtension(const QString& path);

// The file a character in the window was last opened from or saved to;
// empty for one rolled and never saved. Wiping the character clears it.
QString currentCharacterFile();
void setCurrentCharacterFile(const QString& path);

}  // namespace zv
