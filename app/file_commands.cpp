// Open and save dialogs for character files.
#include "app/file_commands.hpp"

#include <memory>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include "charfile/file_format.hpp"
#include "charfile/open_character.hpp"
#include "charfile/save_character.hpp"
#include "print/qt/record_form_output.hpp"
#include "wizard/wizard.hpp"

namespace zv {

namespace {

const QString kFilter = QString("%1 (*%2)").arg(charfile::kTypeName, charfile::kExtension);
constexpr int kRetryMilliseconds = 100;

QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

// The platform's dialogs are used where there are any; the dialog is modal
// within the main window only.
QFileDialog* makeDialog(QWidget* window, const QString& prompt, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(window, prompt, documentsFolder(), kFilter);
    dialog->setAcceptMode(mode);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (mode == QFileDialog::AcceptOpen) dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QString(charfile::kExtension).mid(1));  // without the dot
    return dialog;
}

}  // namespace

void openCharacterFile(QWidget* window, const QString& path) {
    if (path.isEmpty()) return;
    const auto result = FileModule::DoOpen(QFile::encodeName(path).toStdString(), [] {
        if (Wizard* wizard = activeWizard()) {
            wizard->resetData();
            wizard->showFinalPage();
        }
    });
    if (!result.ok) QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.message));
}

void openCharacterFileWhenFree(QWidget* window, const QString& path) {
    // Opening under a skill or weapon dialog would let the interrupted step
    // finish on the opened character; ask again a little later instead.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kRetryMilliseconds, window, [window, path] { openCharacterFileWhenFree(window, path); });
        return;
    }
    openCharacterFile(window, path);
}

void openCharacterFromDialog(QWidget* window) {
    std::unique_ptr<QFileDialog> dialog(makeDialog(window, "Select a Character File", QFileDialog::AcceptOpen));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    openCharacterFile(window, dialog->selectedFiles().first());
}

void saveCharacterFromDialog(QWidget* window) {
    // The date is taken once, when the command starts.
    const QString today = print::todayShortDate();
    std::unique_ptr<QFileDialog> dialog(makeDialog(window, "Save Character Data", QFileDialog::AcceptSave));
    dialog->selectFile(QString::fromStdString(charfile::defaultFileName()));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    const QString path = dialog->selectedFiles().first();
    const auto result = charfile::saveCharacter(QFile::encodeName(path).toStdString(), today.toStdString());
    if (!result.ok) QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.message));
}

}  // namespace zv
