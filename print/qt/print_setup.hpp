// The page setup kept for the run: `PrintSettings` (the setup as text) and
// `PrintSetup` (the setup itself), both empty until a page setup dialog is
// confirmed, and never written to disk.
#pragma once

#include <QString>

#include <memory>

class QPrinter;

namespace zv::print::qt {

// A printer's setup as text: printer name, paper, orientation, margins.
QString printSetupText(const QPrinter& printer);
// Puts a text of printSetupText into `printer`; false (and nothing changed)
// for a text it cannot read, such as the empty text.
bool loadPrintSetupText(QPrinter& printer, const QString& text);

class PrintSetupKeeper {
public:
    PrintSetupKeeper();
    ~PrintSetupKeeper();

    const QString& printSettings() const { return printSettings_; }
    // The confirmed setup; null until a page setup was confirmed.
    const QPrinter* printSetup() const { return printSetup_.get(); }

    // Keeps the setup of a confirmed page setup dialog.
    void keep(const QPrinter& confirmed);
    // Back to the platform's defaults.
    void clear();

    // A printer about to be shown in the page setup dialog: loaded from
    // `PrintSettings`.
    void loadSettingsInto(QPrinter& printer) const;
    // A printer about to be shown in the print dialog: given `PrintSetup`'s
    // printer and page; left at the platform's defaults when there is none.
    void applySetupTo(QPrinter& printer) const;

private:
    QString printSettings_;
    std::unique_ptr<QPrinter> printSetup_;
};

// The one kept for this run of the program.
PrintSetupKeeper& keptPrintSetup();

}  // namespace zv::print::qt
