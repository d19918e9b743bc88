// The Edit items act on the focused field the way its own keys would, and
// never change a read-only field (the header's digits, the log, the browser).
#include "app/edit_commands.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zv::app {

namespace {

bool changesText(EditCommand command) {
    return command == EditCommand::Undo || command == EditCommand::Cut || command == EditCommand::Paste ||
           command == EditCommand::Delete;
}

void onLineEdit(QLineEdit* field, EditCommand command) {
    switch (command) {
        case EditCommand::Undo: field->undo(); break;
        case EditCommand::Cut: field->cut(); break;
        case EditCommand::Copy: field->copy(); break;
        case EditCommand::Paste: field->paste(); break;
        // Delete clears the selection only, like the menu item on the Mac;
        // QLineEdit::del() would also eat the character after the cursor.
        case EditCommand::Delete:
            if (field->hasSelectedText()) field->del();
            break;
        case EditCommand::SelectAll: field->selectAll(); break;
    }
}

template <typename TextArea>
void onTextArea(TextArea* area, EditCommand command) {
    switch (command) {
        case EditCommand::Undo: area->undo(); break;
        case EditCommand::Cut: area->cut(); break;
        case EditCommand::Copy: area->copy(); break;
        case EditCommand::Paste: area->paste(); break;
        case EditCommand::Delete: {
            QTextCursor cursor = area->textCursor();
            cursor.removeSelectedText();
            area->setTextCursor(cursor);
            break;
        }
        case EditCommand::SelectAll: area->selectAll(); break;
    }
}

}  // namespace

void RunEditCommand(EditCommand command) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focus)) {
        if (field->isReadOnly() && changesText(command)) return;
        onLineEdit(field, command);
    } else if (auto* area = qobject_cast<QTextEdit*>(focus)) {
        if (area->isReadOnly() && changesText(command)) return;
        onTextArea(area, command);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (plain->isReadOnly() && changesText(command)) return;
        onTextArea(plain, command);
    }
}

}  // namespace zv::app
