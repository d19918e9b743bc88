// The sharing commands: clipboard, export dialogs and the name field.
#include "app/share_commands.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>

#include <functional>
#include <memory>

#include "app/menu_bar.hpp"
#include "charfile/save_character.hpp"
#include "charfile/file_format.hpp"
#include "share/export_files.hpp"
#include "share/random_name.hpp"
#include "share/text_block.hpp"
#include "store/session.hpp"
#include "core/ports.hpp"
#include "ui/today.hpp"
#include "wizard/qt/main_window.hpp"

namespace zv::app {

namespace {

// The three texts one export kind needs in its save dialog, held as pointers to string literals,
// so an ExportType can be copied freely and owns nothing.
struct ExportType {
    const char* suffix;  // without the dot
    const char* filter;
    const char* prompt;
};

// Text gets the text entries and every other kind gets the JSON ones.
ExportType typeOf(ExportKind kind) {
    return kind == ExportKind::Text ? ExportType{"txt", "Text (*.txt)", "Export Character as Text"}
                                    : ExportType{"json", "JSON (*.json)", "Export Character as JSON"};
}

// Some platforms report no writable documents location as an empty string; the export dialog then
// opens in the home folder.
QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

// The clipboard's previous contents are replaced; the text block's std::string is taken as UTF-8.
void copyCharacterAsText(store::Session& session) {
    QApplication::clipboard()->setText(QString::fromStdString(share::characterTextBlock(session)));
}

// The sex is read from the header at the moment of the call, so a name drawn after the sex is
// changed follows the new sex.
void fillRandomNameInWindow(store::Session& session, QWidget* window) {
    const auto name = share::randomName(session, session.ports().header->sex());
    if (!name) {
        QApplication::beep();
        return;
    }
    // Typed over the old name rather than set, so Undo brings it back.
    if (auto* main = qobject_cast<wizard::qt::MainWindow*>(window))
        main->typeName(QString::fromStdString(*name));
    else
        session.ports().header->setText(HeaderField::Name, *name);
}

// The character file's default name loses the character-file extension and gets the export's, e.g.
// "Anna" plus that extension becomes "Anna.txt" for Text; a name without the extension keeps all
// of it.
QString suggestedExportName(store::Session& session, ExportKind kind) {
    QString name = QString::fromStdString(charfile::defaultFileName(session));
    const QString extension = QString::fromLatin1(charfile::kExtension);
    if (name.endsWith(extension)) name.chop(extension.size());
    return name + "." + typeOf(kind).suffix;
}

// The suffix test ignores case, so "notes.TXT" is written as it stands, while "Mr. Smith" becomes
// "Mr. Smith.txt". The path is turned into the file system's bytes before the share functions see
// it, and only the JSON export is given today's short date.
QString exportCharacterTo(store::Session& session, QWidget* window, ExportKind kind, QString path) {
    const QString suffix = QString(".") + typeOf(kind).suffix;
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    const std::string file = QFile::encodeName(path).toStdString();
    const auto result = kind == ExportKind::Text
                            ? share::exportTextFile(session, file)
                            : share::exportJsonFile(session, file, ui::todayShortDate().toStdString());
    // The empty QString returned here lets a caller tell a failure from a written path without
    // showing the error again.
    if (!result) {
        QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.error()));
        return {};
    }
    return path;
}

// The dialog is owned here and destroyed when the function returns; being window-modal, it blocks
// only `window`. Cancelling, or accepting with no file, writes nothing, and a failed write has
// already been shown by exportCharacterTo, so its result is not checked.
void exportCharacterFromDialog(store::Session& session, QWidget* window, ExportKind kind) {
    const ExportType type = typeOf(kind);
    auto dialog = std::make_unique<QFileDialog>(window, type.prompt, documentsFolder(), type.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setDefaultSuffix(type.suffix);
    dialog->selectFile(suggestedExportName(session, kind));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    exportCharacterTo(session, window, kind, dialog->selectedFiles().first());
}

// Each command captures `session` by reference and `window` by pointer, and the connections use
// `window` as their context: they end when the window is destroyed, and the session must live at
// least that long.
void bindShareCommands(AppMenuBar* bar, QWidget* window, store::Session& session) {
    const struct {
        MenuItem item;
        std::function<void()> command;
    } bindings[] = {
        {MenuItem::CopyCharacter, [&session] { copyCharacterAsText(session); }},
        {MenuItem::RandomName, [&session, window] { fillRandomNameInWindow(session, window); }},
        {MenuItem::ExportText, [&session, window] { exportCharacterFromDialog(session, window, ExportKind::Text); }},
        {MenuItem::ExportJson, [&session, window] { exportCharacterFromDialog(session, window, ExportKind::Json); }},
    };
    // bar->item must yield an action for each of the four items, or connect has no sender to work
    // with.
    for (const auto& binding : bindings)
        QObject::connect(bar->item(binding.item), &QAction::triggered, window, binding.command);
}

}  // namespace zv::app
