// Open and save dialogs for character files.
#include "app/file_commands.hpp"

#include <memory>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/recent_files.hpp"
#include "charfile/file_format.hpp"
#include "charfile/open_character.hpp"
#include "charfile/save_character.hpp"
#include "ui/start_folder.hpp"
#include "wizard/qt/character_document.hpp"
#include "ui/today.hpp"

namespace zv::app {

namespace {

// The open and save dialogs share one filter: the type name followed by its extension pattern, so
// only character files are listed.
const QString kFilter = QString("%1 (*%2)").arg(charfile::kTypeName, charfile::kExtension);
// Wait between checks while a modal dialog is still up, in milliseconds.
constexpr int kRetryMilliseconds = 100;

// The platform's dialogs are used where there are any; the dialog is modal
// within the main window only.
QFileDialog* makeDialog(QWidget* window, const QString& prompt, QFileDialog::AcceptMode mode) {
    // The dialog starts in the folder last remembered through ui::rememberFolderOf().
    auto* dialog = new QFileDialog(window, prompt, ui::startFolder(), kFilter);
    dialog->setAcceptMode(mode);
    dialog->setWindowModality(Qt::WindowModal);
    // The caller holds the dialog in a unique_ptr, so Qt must not also delete it when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (mode == QFileDialog::AcceptOpen) dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QString(charfile::kExtension).mid(1));  // without the dot
    return dialog;
}

// Replacing a file the save dialog did not ask about (its name gained the
// extension after the dialog) is the user's decision.
bool mayWrite(QWidget* window, const QString& typed, const QString& path) {
    // When nothing was appended, the save dialog has already asked about replacing the file
    // itself. Example: "J.R. Doe" typed, "J.R. Doe.vcr3" found on disk: the user is asked here.
    if (path == typed || !QFileInfo::exists(path)) return true;
    const QString question =
        QString("\u201c%1\u201d already exists. Do you want to replace it?").arg(QFileInfo(path).fileName());
    QMessageBox box(QMessageBox::Warning, "Zelvars", question, QMessageBox::Cancel, window);
    QPushButton* replace = box.addButton("Replace", QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
    // Cancel, Escape or closing the box leaves no Replace click, so the file is left alone.
    return box.clickedButton() == replace;
}

}  // namespace

QString withCharacterExtension(const QString& path) {
    const QString extension = QString::fromLatin1(charfile::kExtension);
    // The check ignores case, so "Hero.VCR3" is kept as it is rather than becoming
    // "Hero.VCR3.vcr3".
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

bool openCharacterFile(wizard::qt::CharacterDocument& document, QWidget* window, const QString& path) {
    // The name is turned into the file system's own encoding and opened by the byte-based path, so
    // both entry points behave the same.
    return openNativeCharacterFile(document, window, QFile::encodeName(path));
}

bool openNativeCharacterFile(wizard::qt::CharacterDocument& document, QWidget* window, const QByteArray& fileName) {
    // An empty name opens nothing and shows no message.
    if (fileName.isEmpty()) return false;
    // DoOpen receives the session's store and a callback that clears the wizard and shows its
    // final page; when it calls that callback is up to DoOpen.
    const auto result = FileModule::DoOpen(document.session(), fileName.toStdString(), [&document] {
        document.wizard().resetData();
        document.wizard().showFinalPage();
    });
    if (!result) {
        QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.error()));
        return false;
    }
    // The bytes are decoded back to a QString for the document's path and the recent files list.
    const QString path = QFile::decodeName(fileName);
    document.setFilePath(path);
    rememberRecentFile(path);
    return true;
}

void openCharacterFileWhenFree(wizard::qt::CharacterDocument& document, QWidget* window, const QString& path) {
    // The path is captured by value because the open may run later. The window serves as the timer
    // context, so the open is dropped if the window is gone.
    whenNoDialogIsUp(window, [&document, window, path] { openCharacterFile(document, window, path); });
}

void whenNoDialogIsUp(QObject* context, std::function<void()> action) {
    // Any application-modal or window-modal widget counts, so this waits for file dialogs and
    // message boxes too.
    if (QApplication::activeModalWidget()) {
        // Each retry goes back through the event loop rather than recursing on the stack, and it
        // never fires once `context` is destroyed.
        QTimer::singleShot(kRetryMilliseconds, context, [context, action = std::move(action)]() mutable {
            whenNoDialogIsUp(context, std::move(action));
        });
        return;
    }
    // With no dialog up, the action runs at once, inside this call.
    action();
}

bool openCharacterFromDialog(wizard::qt::CharacterDocument& document, QWidget* window) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(window, "Select a Character File", QFileDialog::AcceptOpen));
    // A cancelled dialog returns false without a message.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    const QString path = dialog->selectedFiles().first();
    // The folder is remembered even if opening the file then fails.
    ui::rememberFolderOf(path);
    return openCharacterFile(document, window, path);
}

bool saveCharacterFromDialog(wizard::qt::CharacterDocument& document, QWidget* window) {
    // The date is taken once, when the command starts.
    const QString today = ui::todayShortDate();
    std::unique_ptr<QFileDialog> dialog(makeDialog(window, "Save Character Data", QFileDialog::AcceptSave));
    // The file name the session suggests is offered, and the user can change it.
    dialog->selectFile(QString::fromStdString(charfile::defaultFileName(document.session())));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    // The dialog adds its default suffix only to names without a dot, so
    // "J.R. Doe" would be written as it stands and never be offered by Open.
    const QString typed = dialog->selectedFiles().first();
    const QString path = withCharacterExtension(typed);
    if (!mayWrite(window, typed, path)) return false;
    // As with Open, the folder is remembered before the write, so it is kept even when the save
    // fails.
    ui::rememberFolderOf(path);
    const auto result =
        charfile::saveCharacter(document.session(), QFile::encodeName(path).toStdString(), today.toStdString());
    if (!result) {
        QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.error()));
        return false;
    }
    // Only a successful write makes this the document's file, which the keeper compares against
    // when judging unsaved changes.
    document.setFilePath(path);
    rememberRecentFile(path);
    return true;
}

}  // namespace zv::app
