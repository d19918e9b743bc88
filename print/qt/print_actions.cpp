// The print and page setup dialogs around the record form.
#include "print/qt/print_actions.hpp"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "print/qt/print_setup.hpp"
#include "print/qt/record_form_output.hpp"

namespace zv::print {

void printRecordForm(QWidget* parent) {
    // A fresh printer each time: only the kept page setup carries over.
    QPrinter printer(QPrinter::HighResolution);
    keptPrintSetup().applySetupTo(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return;
    printRecordFormOn(printer);
}

void pageSetup() {
    QPrinter printer(QPrinter::HighResolution);
    keptPrintSetup().loadSettingsInto(printer);
    QPageSetupDialog dialog(&printer, nullptr);
    if (dialog.exec() != QDialog::Accepted) return;
    keptPrintSetup().keep(printer);
}

}  // namespace zv::print
