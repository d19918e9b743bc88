// A record form's PDF for one character, written the batch's way (our own
// writer, glyphs kept for the process) beside the same page painted through
// Qt's PDF writer, both into memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include <cstdlib>
#include <memory>

#include "print/form_data.hpp"
#include "print/qt/form_painter.hpp"
#include "print/qt/form_pdf_writer.hpp"
#include "print/record_form_layout.hpp"

namespace {

// One application for every benchmark of the program that needs Qt's fonts.
void startToolkit() {
    // If an application already exists, it is reused instead of a second one being made.
    if (QCoreApplication::instance()) return;
    // Overwrite 0 keeps a platform already named in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static, because QApplication keeps references to argc and argv for its lifetime.
    static int argc = 1;
    static char name[] = "zelvars-bench";
    static char* argv[] = {name, nullptr};
    // Held until the process ends, so Qt's fonts stay available to every later benchmark.
    static std::unique_ptr<QApplication> app = std::make_unique<QApplication>(argc, argv);
}

zv::print::FormData someCharacter() {
    // Fixed values, so that both benchmarks draw the same page every time.
    zv::print::FormData data;
    data.date = "1/2/26";
    data.name = "Ila Venn";
    data.upp = "7A8B9C";
    data.age = "38";
    data.homeTL = "12";
    data.rank = "Senior Surveyor";
    data.college = data.honors = "Yes";
    data.office = "Exploration";
    data.terms = "5";
    data.cash = "Cr25,000";
    data.assignments = {"Command College", "Pilot Training", "Survey School"};
    data.skills = {"Admin-1", "Computer-1", "Gun Combat-1", "Navigation-2", "Pilot-2", "Vacc Suit-1"};
    data.benefits = {"Blade", "Low Passage", "Zelvar Ship"};
    return data;
}

void recordFormPdfWritten(benchmark::State& state) {
    startToolkit();
    // The layout is made once, outside the loop, so only the PDF writing is timed.
    const std::vector<zv::print::DrawOp> ops = zv::print::layoutRecordForm(someCharacter());
    for (auto _ : state) benchmark::DoNotOptimize(zv::print::qt::recordFormPdf(ops, {"VAS Form 2-Zelvars", "Zelvars"}));
}
BENCHMARK(recordFormPdfWritten)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void recordFormPdfThroughQt(benchmark::State& state) {
    startToolkit();
    const zv::print::FormData data = someCharacter();
    for (auto _ : state) {
        // The buffer and the writer are made anew in each iteration, so the writer's set-up is
        // timed along with the painting.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        // A4 portrait with no margins.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        benchmark::DoNotOptimize(zv::print::qt::paintRecordForm(writer, data));
    }
}
BENCHMARK(recordFormPdfThroughQt)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
