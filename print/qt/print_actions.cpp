// The print and page setup dialogs around the record form.
#include "print/qt/print_actions.hpp"

#include <QDir>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "charfile/file_format.hpp"
#include "charfile/save_character.hpp"
#include "ui/start_folder.hpp"
#include "print/qt/print_setup.hpp"
#include "print/qt/record_form_output.hpp"
#include "store/session.hpp"

namespace zv::print::qt {

namespace {

// The character's name as the save dialog offers it, without the extension.
QString characterDocumentName(store::Session& session) {
    QString name = QString::fromStdString(charfile::defaultFileName(session));
    const QString extension = QString::fromLatin1(charfile::kExtension);
    if (name.endsWith(extension)) name.chop(extension.size());
    return name;
}

// The print dialog's own PDF file name is put together from the current
// folder and the document name cut at its first dot; the character's file
// is offered in the folder last used instead. The dialog has no interface
// for it, so its file name field is set where there is one.
void offerPdfFile(QPrintDialog& dialog, const QString& path) {
    if (auto* field = dialog.findChild<QLineEdit*>("filename")) field->setText(path);
}

}  // namespace

void printRecordForm(store::Session& session, QWidget* parent) {
    // A fresh printer each time: only the kept page setup carries over.
    QPrinter printer(QPrinter::HighResolution);
    keptPrintSetup().applySetupTo(printer);
    const QString name = characterDocumentName(session);
    // The print queue and the PDF viewer show the job by this name.
    printer.setDocName(name);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::WindowModal);
    offerPdfFile(dialog, QDir(ui::startFolder()).filePath(name + ".pdf"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (printer.outputFormat() == QPrinter::PdfFormat) ui::rememberFolderOf(printer.outputFileName());
    printRecordFormOn(session, printer);
}

void pageSetup(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    keptPrintSetup().loadSettingsInto(printer);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    keptPrintSetup().keep(printer);
}

}  // namespace zv::print::qt
