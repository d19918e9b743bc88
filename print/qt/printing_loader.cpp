#include "print/qt/printing_loader.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMessageBox>

#include "print/qt/printing_module.hpp"

namespace zv::print::qt {

namespace {

// The module's entry point `name`, loading the module on first use; null,
// with the user told why, when it cannot be had.
QFunctionPointer entry(const char* name, QWidget* parent) {
    // Never unloaded: Qt's printing library keeps state for the run.
    static QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(kPrintingModuleName));
    // Every symbol bound as it loads: one the module needs and the program
    // lacks refuses the load, with the message below, instead of ending the
    // program at the call that first needs it.
    if (!module.isLoaded()) module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (QFunctionPointer function = module.resolve(name)) return function;
    QMessageBox::warning(parent, "Zelvars",
                         "Printing is not available: its module could not be loaded.\n\n" + module.errorString() +
                             "\n\nInstalling Zelvars again puts it back.");
    return nullptr;
}

}  // namespace

void printRecordFormFromModule(store::Session& session, QWidget* parent) {
    if (auto print = reinterpret_cast<PrintRecordFormEntry>(entry(kPrintRecordFormEntry, parent)))
        print(session, parent);
}

void pageSetupFromModule(QWidget* parent) {
    if (auto setup = reinterpret_cast<PageSetupEntry>(entry(kPageSetupEntry, parent))) setup(parent);
}

}  // namespace zv::print::qt
