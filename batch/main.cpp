// zelvars-batch: many characters at once. The toolkit is needed only for
// today's short date (as the window writes it) and, with --pdf, the record form.
#include <QDate>
#include <QGuiApplication>
#include <QLocale>

#include <cstdlib>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "batch/batch_program.hpp"
#include "charfile/file_dates.hpp"
#include "print/qt/record_form_output.hpp"
#include "store/resource_files.hpp"

int main(int argc, char** argv) {
    using namespace zv::batch;
    const std::vector<std::string> args(argv + 1, argv + argc);
    ParsedArguments parsed = checkArguments(args);
    if (!parsed.ok()) return argumentError(parsed.error, std::cerr);
    BatchOptions& options = parsed.options;
    if (options.help) {
        std::cout << usage();
        return kExitOk;
    }
    // The same short date the window's Save writes.
    if (!options.date) options.date = zv::print::todayShortDate().toStdString();

    // Only the rules come from the program's resources; the run brings its
    // own character store.
    Module1::BindDatabaseFiles();

    std::unique_ptr<QGuiApplication> app;
    std::optional<ExtraOutput> pdf;
    if (options.pdf) {
        // The workers are forked processes, and a process that has started the
        // toolkit (and its threads) must not be forked: the record forms are
        // made in this one process.
        options.jobs = 1;
        // Painting needs no screen: run without one unless told otherwise.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<QGuiApplication>(argc, argv);
        pdf = ExtraOutput{".pdf", [date = *options.date](const std::string& path) {
                              // Box 1 shows the date of the file just written, as it
                              // would for that file opened in the window.
                              FileModule::Dates().creation = date;
                              return zv::print::renderRecordFormToPdf(path);
                          }};
    }
    return runProgram(options, std::move(pdf), std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
