// The Edit menu's commands, carried out on whichever text field has the focus.
#pragma once

namespace zv::app {

enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

// Acts on the focused QLineEdit, QTextEdit or QPlainTextEdit through its own
// editing slots; anything else, or a change to a read-only field, is ignored.
void RunEditCommand(EditCommand command);

}  // namespace zv::app
