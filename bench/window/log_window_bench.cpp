// Opening a character file whose creation log is long into the real log
// window (offscreen): the time to a painted window, and the memory the log
// takes once shown. Files beyond the reader's bounds are refused, and that
// refusal is timed too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "bench/bench_ground.hpp"
#include "charfile/character_writer.hpp"
#include "charfile/open_character.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"
#include "wizard/qt/log_window.hpp"
#include "wizard/reset_character.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;

namespace {

// Memory held: what the allocator keeps for later reuse is given back first.
long residentKiB() {
    // malloc_trim(0) returns free heap memory to the system first, so the figure reflects memory
    // actually held, not the allocator's cache.
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // The second field of /proc/self/statm is the resident size in pages. Multiplying by page size
    // divided by 1024 gives KiB, for example ×4 with 4096-byte pages.
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A character file of the ground's (empty) character with `log` as its log.
std::string fileWithLog(bench::BenchGround& ground, const std::string& name, const std::string& log) {
    // The log is emptied first, so the written file carries an empty creation_log element for the
    // replacement below to find.
    Module1::SetLogText(ground.session(), "");
    std::string text = charfile::characterFileText(ground.session(), "11/12/26").value();
    const std::string empty = "<creation_log text=\"\"/>";
    std::string escaped;
    // A quarter extra leaves room for the five-character escapes.
    escaped.reserve(log.size() + log.size() / 4);
    // Each newline becomes &#10; so the line breaks survive inside the XML attribute.
    for (char c : log) escaped += c == '\n' ? std::string("&#10;") : std::string(1, c);
    text.replace(text.find(empty), empty.size(), "<creation_log text=\"" + escaped + "\"/>");
    const std::string path = (ground.folder() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string shortLines(int count) {
    const char* forms[] = {"Age=18",   "Strength=7",          "Dexterity=A",          "Term 1 Assignment 2",
                           "Pilot +1", "Assigned to Mission", "Benefit: Low Passage", "Cash benefit: CR25000"};
    std::string log;
    // The eight forms repeat in turn, so the line lengths vary the way a career log's do.
    for (int i = 0; i < count; ++i) log += std::string(forms[i % 8]) + "\n";
    return log;
}

std::string longLines(int count, int length) {
    std::string log;
    for (int i = 0; i < count; ++i) log += std::string(static_cast<std::size_t>(length), 'x') + "\n";
    return log;
}

void openIntoWindow(benchmark::State& state, qt::LogWindowHolder* window, const std::string& log, bool accepted) {
    bench::BenchGround ground(bench::StoreKind::File);
    Session& session = ground.session();
    // Setting the log port to the window lets the opened log be shown there.
    session.ports().log = window;
    const std::string path = fileWithLog(ground, "long.vcr3", log);
    // The log is emptied before the baseline, so before measures the window without the file's
    // log.
    Module1::SetLogText(session, "");
    QApplication::processEvents();
    const long before = residentKiB();
    long after = 0;
    for (auto _ : state) {
        // DoOpen is given ResetCharacter as its reset step. ok is checked against the case's
        // expectation, so a refused case that opened, or an accepted one that was refused, is
        // marked as an error.
        const bool ok = FileModule::DoOpen(session, path, [&session] { zv::wizard::ResetCharacter(session); }).ok();
        QApplication::processEvents();  // laid out and painted
        if (ok != accepted) state.SkipWithError(accepted ? "refused" : "opened");
        state.PauseTiming();
        // Memory is read only after the first open, while the log is still shown. Later iterations
        // reuse that figure.
        if (after == 0) after = residentKiB();
        // Untimed, the log is emptied again, so each open starts from the same empty window.
        Module1::SetLogText(session, "");
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["log_MiB"] = static_cast<double>(log.size()) / (1 << 20);
    // more_MiB is the resident growth from the baseline to the shown log. log_MiB is the log's own
    // size, for comparison.
    state.counters["more_MiB"] = static_cast<double>(after - before) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // One standalone window is shared by every case.
    qt::LogWindowHolder window(nullptr);  // a log window standing alone
    window.window().show();

    const struct {
        const char* name;
        std::string log;
        bool accepted;
    } cases[] = {
        {"Open/100000 short lines", shortLines(100'000), true},
        {"Open/2000 lines of 4096 bytes", longLines(2000, 4096), true},
        {"Open/career of 300 lines", shortLines(300), true},
        {"Open/one line of 2 MiB (refused)", longLines(1, 2 << 20), false},
        {"Open/1000000 lines of one byte (refused)", longLines(1'000'000, 1), false},
    };
    // Each case runs exactly five opens, timed by wall clock so the painting done in the event
    // loop is counted.
    for (const auto& c : cases)
        benchmark::RegisterBenchmark(c.name, openIntoWindow, &window, c.log, c.accepted)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
