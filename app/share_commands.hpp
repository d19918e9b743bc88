// Sharing the character: Edit > Copy Character as Text and Random Name, and
// File > Export > Text… and JSON…. The texts come from the core's share/.
#pragma once

#include <QString>

class QWidget;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::app {

class AppMenuBar;
enum class ExportKind { Text, Json };

// Puts the character's text block on the clipboard.
void copyCharacterAsText(store::Session& session);

// Draws a name for the header's sex into the window's name field as an edit
// the field can undo; beeps and changes nothing when the rules hold no names.
void fillRandomNameInWindow(store::Session& session, QWidget* window);

// The file name the export dialog suggests: the character file's with the
// export's extension.
QString suggestedExportName(store::Session& session, ExportKind kind);

// Writes the export to `path`, adding the extension when the name lacks it
// (a typed "Mr. Smith" has a dot, so the dialog adds none); a failure is shown
// in a message box. Returns the path written, or empty on failure.
QString exportCharacterTo(store::Session& session, QWidget* window, ExportKind kind, QString path);

// The save dialog for the export, then the file.
void exportCharacterFromDialog(store::Session& session, QWidget* window, ExportKind kind);

// Connects the four items of `bar` to the commands above for `window` and
// the character of `session`.
void bindShareCommands(AppMenuBar* bar, QWidget* window, store::Session& session);

}  // namespace zv::app
