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
#include "core/ports.hpp"
#include "ui/today.hpp"
#include "wizard/qt/main_window.hpp"

namespace zv {

namespace {

struct ExportType {
    const char* suffix;  // without the dot
    const char* filter;
    const char* prompt;
};

ExportType typeOf(ExportKind kind) {
    return kind == ExportKind::Text ? ExportType{"txt", "Text (*.txt)", "Export Character as Text"}
                                    : ExportType{"json", "JSON (*.json)", "Export Character as JSON"};
}

QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

void copyCharacterAsText() { QApplication::clipboard()->setText(QString::fromStdString(share::characterTextBlock())); }

void fillRandomNameInWindow(QWidget* window) {
    const auto name = share::randomName(ports().header->sex());
    if (!name) {
        QApplication::beep();
        return;
    }
    // Typed over the old name rather than set, so Undo brings it back.
    if (auto* main = qobject_cast<qt::MainWindow*>(window))
        main->typeName(QString::fromStdString(*name));
    else
        ports().header->setText(HeaderField::Name, *name);
}

QString suggestedExportName(ExportKind kind) {
    QString name = QString::fromStdString(charfile::defaultFileName());
    const QString extension = QString::fromLatin1(charfile::kExtension);
    if (name.endsWith(extension)) name.chop(extension.size());
    return name + "." + typeOf(kind).suffix;
}

QString exportCharacterTo(QWidget* window, ExportKind kind, QString path) {
    const QString suffix = QString(".") + typeOf(kind).suffix;
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    const std::string file = QFile::encodeName(path).toStdString();
    const auto result = kind == ExportKind::Text ? share::exportTextFile(file)
                                                 : share::exportJsonFile(file, qt::todayShortDate().toStdString());
    if (!result) {
        QMessageBox::warning(window, "Zelvars", QString::fromStdString(result.error()));
        return {};
    }
    return path;
}

void exportCharacterFromDialog(QWidget* window, ExportKind kind) {
    const ExportType type = typeOf(kind);
    auto dialog = std::make_unique<QFileDialog>(window, type.prompt, documentsFolder(), type.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setDefaultSuffix(type.suffix);
    dialog->selectFile(suggestedExportName(kind));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    exportCharacterTo(window, kind, dialog->selectedFiles().first());
}

void bindShareCommands(AppMenuBar* bar, QWidget* window) {
    const struct {
        MenuItem item;
        std::function<void()> command;
    } bindings[] = {
        {MenuItem::CopyCharacter, [] { copyCharacterAsText(); }},
        {MenuItem::RandomName, [window] { fillRandomNameInWindow(window); }},
        {MenuItem::ExportText, [window] { exportCharacterFromDialog(window, ExportKind::Text); }},
        {MenuItem::ExportJson, [window] { exportCharacterFromDialog(window, ExportKind::Json); }},
    };
    for (const auto& binding : bindings)
        QObject::connect(bar->item(binding.item), &QAction::triggered, window, binding.command);
}

}  // namespace zv
