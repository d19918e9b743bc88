// The File menu's open and save commands, and opening a file the desktop
// hands to the program.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace zv::wizard::qt {
class CharacterDocument;
}  // namespace zv::wizard::qt

namespace zv::app {

// Each command works on the character document shown in `window`, over
// which its dialogs and messages come up; the file opened or saved becomes
// the document's file.

// "Open Character…": the open dialog, then the file. True when a file was
// opened.
bool openCharacterFromDialog(wizard::qt::CharacterDocument& document, QWidget* window);
// Opens one character file into the document; a file that cannot be opened
// leaves the current character as it was and says why. True when the file
// was opened; it then heads the recent files.
bool openCharacterFile(wizard::qt::CharacterDocument& document, QWidget* window, const QString& path);
// The same for a name as the file system spells it (from the command line):
// its bytes reach the file untouched, whether or not they are UTF-8.
bool openNativeCharacterFile(wizard::qt::CharacterDocument& document, QWidget* window, const QByteArray& fileName);
// The same for a file handed over from outside (the desktop, a second copy
// of the program) with nothing to ask first: see whenNoDialogIsUp().
void openCharacterFileWhenFree(wizard::qt::CharacterDocument& document, QWidget* window, const QString& path);
// Runs `action` once no dialog is up, trying again a little later while one
// is; never after `context` is gone. Files handed over from outside wait so:
// under a skill or weapon dialog a career step may be waiting for its answer,
// and would finish on the opened character.
void whenNoDialogIsUp(QObject* context, std::function<void()> action);
// "Save Character…": the save dialog, then the file, always with the
// character file extension. True when the file was written; it then heads
// the recent files. A cancelled dialog or a failed save (which says why) is
// false.
bool saveCharacterFromDialog(wizard::qt::CharacterDocument& document, QWidget* window);
// `path` with ".vcr3" appended unless it already ends so, in any case.
QString withCharacterExtension(const QString& path);

}  // namespace zv::app
