// zelvars-batch-drawing: the batch generator with the drawing toolkit, for
// runs that write record forms (--pdf) or a report page (--report).
// zelvars-batch hands such runs to it with their arguments unchanged.
#include <QDate>
#include <QApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cstdlib>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "batch/batch_program.hpp"
#include "charfile/file_dates.hpp"
#include "charfile/safe_write.hpp"
#include "print/qt/record_form_output.hpp"
#include "report/html_report.hpp"
#include "ui/today.hpp"

int main(int argc, char** argv) {
    using namespace zv::batch;
    StartAnswer start = startFromArguments(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (start.exitWith) return *start.exitWith;
    BatchOptions& options = start.options;
    // The same short date the window's Save writes.
    if (!options.date) options.date = zv::ui::todayShortDate().toStdString();

    bindRunFiles(options);

    std::unique_ptr<QGuiApplication> app;
    std::optional<ExtraOutput> pdf;
    std::optional<ReportOutput> report;
    // Painting needs no screen: run without one unless told otherwise.
    if (options.pdf || options.report) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The report's charts are graphics items, which need the widgets' application.
    auto startToolkit = [&] {
        if (!app)
            app = options.report ? std::make_unique<QApplication>(argc, argv)
                                 : std::make_unique<QGuiApplication>(argc, argv);
    };
    if (options.report) {
        // Started only to draw the page, after the run: a run without it
        // loads no more of the toolkit than it must.
        report = ReportOutput{[&](const auto& figures, const auto& facts) {
            startToolkit();
            // The page replaces an earlier one only once it is whole on disk,
            // and a failure names the reason (a full disk, say).
            return zv::charfile::replaceFileSafely(facts.file, zv::report::reportHtml(figures, facts));
        }};
    }
    if (options.pdf) {
        // The record forms are painted on this one thread, so no workers.
        options.jobs = 1;
        startToolkit();
        pdf = ExtraOutput{".pdf", [date = *options.date](zv::store::Session& session, const std::string& path) {
                              // Box 1 shows the date of the file just written, as it
                              // would for that file opened in the window.
                              FileModule::Dates(session).creation = date;
                              return zv::print::qt::renderRecordFormToPdf(session, path);
                          }};
    }
    return runProgram(options, std::move(pdf), std::move(report), std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
