// zelvars-batch: many characters at once. The toolkit is needed only for
// today's short date (as the window writes it) and, with --pdf, the record form.
#include <QDate>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cstdlib>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "batch/batch_program.hpp"
#include "charfile/file_dates.hpp"
#include "print/qt/record_form_output.hpp"
#include "report/html_report.hpp"
#include "store/resource_files.hpp"

int main(int argc, char** argv) {
    using namespace zv::batch;
    const std::vector<std::string> args(argv + 1, argv + argc);
    ParsedArguments parsed = checkArguments(args);
    if (!parsed.ok()) return argumentError(parsed, std::cerr);
    BatchOptions& options = parsed.options;
    if (options.help) {
        std::cout << usage();
        return kExitOk;
    }
    // The same short date the window's Save writes.
    if (!options.date) options.date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();

    // Only the rules come from the program's resources; the run brings its
    // own character store.
    Module1::BindDatabaseFiles();
    // Checked already: the file exists and has the tables the rules read.
    if (options.rules) Module1::staticdbFile = *options.rules;

    std::unique_ptr<QGuiApplication> app;
    std::optional<ExtraOutput> pdf;
    std::optional<ReportOutput> report;
    if (options.pdf || options.report) {
        // Painting needs no screen: run without one unless told otherwise.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The report's charts are graphics items, which need the widgets' application.
        if (options.report) app = std::make_unique<QApplication>(argc, argv);
        else app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (options.report) report = ReportOutput{zv::report::writeReport};
    if (options.pdf) {
        pdf = ExtraOutput{".pdf", [date = *options.date](const std::string& path) {
                              // Box 1 shows the date of the file just written, as it
                              // would for that file opened in the window.
                              FileModule::creation_date = date;
                              return zv::print::renderRecordFormToPdf(QFile::decodeName(path.c_str()));
                          }};
    }
    return runProgram(options, std::move(pdf), std::move(report), std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
