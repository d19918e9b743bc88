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

#include "app/recent_files.hpp"
#include "charfile/open_character.hpp"
#include "charfile/save_character.hpp"
#include "wizard/wizard.hpp"

namespace zv {

namespace {

const QString kFilter = "Vantrel Character (*.vcr3)";
QString g_currentFile;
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
    dialog->setDefaultSuffix("vcr3");
    return dialog;
}

}  // namespace

QString currentCharacterFile() { return g_currentFile; }
void setCurrentCharacterFile(const QString& path) { g_currentFile = path; }

bool openCharacterFile(QWidget* window, const QString& path) {
    if (path.isEmpty()) return false;
    const auto result = FileModule::DoOpen(QFile::encodeName(path).toStdString(), [] {
        if (Wizard* wizard = activeWizard()) {
            wizard->resetData();
            wizard->showFinalPage();
        }
    });
    if (!result.ok) {
        QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.message));
        return false;
    }
    setCurrentCharacterFile(path);
    rememberRecentFile(path);
    return true;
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

bool saveCharacterFromDialog(QWidget* window) {
    // The date is taken once, when the command starts.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    std::unique_ptr<QFileDialog> dialog(makeDialog(window, "Save Character Data", QFileDialog::AcceptSave));
    dialog->selectFile(QString::fromStdString(charfile::defaultFileName()));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    const QString path = dialog->selectedFiles().first();
    const auto result = charfile::saveCharacter(QFile::encodeName(path).toStdString(), today.toStdString());
    if (!result.ok) {
        QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.message));
        return false;
    }
    setCurrentCharacterFile(path);
    rememberRecentFile(path);
    return true;
}

}  // namespace zv
