// The Roster window over a folder of 10,000 character files: reading the
// folder the first time and again unchanged (off the window's thread), and
// the longest the window's thread is held while the list fills, is listed
// again, and is sorted by name (which reads every file); and opening the
// window over 500, 5,000 and 10,000 files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include "app/character_keeper.hpp"
#include "app/roster.hpp"
#include "app/roster_window.hpp"
#include "bench/bench_ground.hpp"
#include "charfile/character_writer.hpp"
#include "wizard/qt/main_window.hpp"

using namespace zv;
using namespace zv::app;
using namespace zv::wizard;

namespace {

constexpr int kFiles = 10'000;

// A roster folder of `files` copies of one character file, under the ground.
QString fillRoster(bench::BenchGround& ground, int files = kFiles) {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((ground.folder() / "data").string()));
    const QString folder = rosterFolder();
    QDir().mkpath(folder);
    const QByteArray bytes =
        QByteArray::fromStdString(charfile::characterFileText(ground.session(), "11/12/26").value());
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    for (int i = 0; i < files; ++i) {
        QFile file(QDir(folder).filePath(rosterFileName(rosterStamp(start.addSecs(i * 61)), "Bench")));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    return folder;
}

void RosterRead10000Files(benchmark::State& state) {
    bench::BenchGround ground(bench::StoreKind::File);
    const QString folder = fillRoster(ground);
    for (auto _ : state) benchmark::DoNotOptimize(listRoster(folder));
}

void RosterReadAgainUnchanged(benchmark::State& state) {
    bench::BenchGround ground(bench::StoreKind::File);
    const QString folder = fillRoster(ground);
    const std::vector<RosterEntry> known = listRoster(folder);
    for (auto _ : state) benchmark::DoNotOptimize(listRoster(folder, known));
}

// Waits for the window to list the folder and read what it has been asked to.
void settle(RosterWindow& roster) {
    QApplication::processEvents();
    while (roster.isReading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();  // laid out and painted
}

// A timer ticking every millisecond on the window's thread: the longest gap
// between two ticks is the longest the window could not paint.
enum class Stall { Open, Unchanged, SortByName };
void RosterWindowStall(benchmark::State& state, Stall what) {
    bench::BenchGround ground(bench::StoreKind::File);
    fillRoster(ground);
    qt::CharacterDocument document(ground.session());
    qt::MainWindow window(document);
    CharacterKeeper keeper(document, window);
    std::unique_ptr<RosterWindow> roster;
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (what != Stall::Unchanged || !roster) {
            roster = std::make_unique<RosterWindow>(keeper);
            if (what != Stall::Open) {
                roster->show();
                settle(*roster);
            }
        }
        state.ResumeTiming();
        QElapsedTimer since;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
        tick.start(1);
        since.start();
        switch (what) {
            case Stall::Open: roster->show(); break;
            case Stall::Unchanged: roster->refresh(); break;
            case Stall::SortByName: roster->list()->sortByColumn(0, Qt::AscendingOrder); break;
        }
        settle(*roster);
        longest = std::max(longest, since.elapsed());
    }
    state.counters["rows"] = roster->list()->model()->rowCount();
    state.counters["longest_stall_ms"] = static_cast<double>(longest);
}

// File > Roster… as the menu opens it: a new window shown, raised and
// activated, to the list filled and painted. The CPU is the whole process's,
// the folder being read on a thread of the window's own.
void RosterWindowOpen(benchmark::State& state) {
    bench::BenchGround ground(bench::StoreKind::File);
    const QString folder = fillRoster(ground, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(listRoster(folder));  // the files in the disk cache, as after a first look
    qt::CharacterDocument document(ground.session());
    qt::MainWindow window(document);
    CharacterKeeper keeper(document, window);
    int rows = 0;
    for (auto _ : state) {
        RosterWindow roster(keeper);
        roster.show();
        roster.raise();
        roster.activateWindow();
        settle(roster);
        rows = roster.list()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}

}  // namespace

// RosterWindowStall/open: a new window shown, to its rows in view read;
// /unchanged: listed again, nothing to do; /sort_by_name: every file read in
// the background, the list sorted again as they come.
BENCHMARK(RosterRead10000Files)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RosterReadAgainUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RosterWindowStall, open, Stall::Open)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(RosterWindowStall, unchanged, Stall::Unchanged)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(RosterWindowStall, sort_by_name, Stall::SortByName)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(RosterWindowOpen)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
