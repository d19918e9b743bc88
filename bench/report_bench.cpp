// Drawing the batch report for a run of 10,000 characters: the figures are
// counted from 10,000 character records once, then the page is drawn.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <random>

#include "report/html_report.hpp"

namespace {

// A run's worth of characters with the spread a real run shows: every
// outcome, eight terms, a dozen skills and benefits, all rank titles.
zv::batch::RunFigures tenThousandCharacters() {
    std::mt19937 engine(7);
    auto pick = [&engine](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); };
    const char* skills[] = {"Pilot",   "Computer",    "Gun Combat",  "Leader",   "Admin",    "Vacc Suit", "Navigation",
                            "Medical", "Electronics", "Engineering", "Gambling", "Brawling", "Streetwise"};
    const char* benefits[] = {"Low Passage", "Mid Passage", "High Passage", "Vantrels' Aid", "Zelvar Ship"};
    const char* duties[] = {"Base", "Routine", "Training", "Mission", "War Mission", "Special Mission"};
    const char* ranks[] = {"Survey Aide", "Junior Surveyor", "Surveyor", "Section Warden", "Clerk-Adjunct"};
    zv::batch::RunFigures figures;
    for (int i = 0; i < 10000; ++i) {
        zv::charfile::CharacterFile c;
        for (auto& digit : c.digits) digit = std::string(1, "23456789ABC"[pick(11)]);
        const int ending = pick(10);
        const int terms = 1 + pick(7);
        c.terms = std::to_string(terms);
        c.age = std::to_string(18 + 4 * terms - pick(3));
        c.officer = pick(3) == 0 ? "Yes" : "No";
        c.rank = ranks[pick(5)];
        c.cash = std::to_string(10000 * (1 + pick(5)));
        for (int s = 0, n = 2 + pick(6); s < n; ++s)
            c.skills.push_back({skills[pick(13)], std::to_string(1 + pick(3))});
        for (int b = 0, n = pick(4); b < n; ++b) c.possessions.push_back({benefits[pick(5)], "1"});
        c.logText = "Age=18\n";
        if (ending < 2)
            c.logText += "Failed enlistment attempt\nPress Roll to start over\n";
        else if (ending < 4)
            c.logText += std::string("Assigned to ") + duties[pick(6)] +
                         "\nCharacter suffered death\nPress Roll to start over\n";
        figures.add(c);
    }
    return figures;
}

void reportOfTenThousand(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "zelvars-bench";
    static char* argv[] = {name, nullptr};
    // The record form's benchmarks may have started it already.
    static std::unique_ptr<QApplication> app =
        QCoreApplication::instance() ? nullptr : std::make_unique<QApplication>(argc, argv);
    const zv::batch::RunFigures figures = tenThousandCharacters();
    const zv::batch::ReportFacts facts{"", 10000, 1, "1/1/26", ZELVARS_BENCH_RESOURCES "/staticdata.rsd"};
    for (auto _ : state) benchmark::DoNotOptimize(zv::report::reportHtml(figures, facts));
}
BENCHMARK(reportOfTenThousand)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
