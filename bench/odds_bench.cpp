// Showing a page's odds: the college page and the duty page (its whole year
// walked roll by roll, with and without +2), on the store file.
#include <benchmark/benchmark.h>

#include "bench/bench_ground.hpp"
#include "odds/page_odds.hpp"
#include "rules/module_state.hpp"
#include "rules/offices.hpp"
#include "store/character_store.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"

namespace {

using zv::bench::BenchGround;
using zv::bench::StoreKind;

// The ground's dice are seeded with its default of 1, so Roll makes the same character every run.
// Only the odds call is timed, once per iteration.
void oddsCollegePage(benchmark::State& state) {
    BenchGround ground(StoreKind::File);
    zv::wizard::Wizard wizard(ground.session());
    wizard.roll();
    for (auto _ : state) benchmark::DoNotOptimize(zv::odds::oddsForPage(wizard));
}
BENCHMARK(oddsCollegePage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void oddsDutyPage(benchmark::State& state) {
    BenchGround ground(StoreKind::File);
    zv::store::Session& session = ground.session();
    zv::wizard::Wizard wizard(session);
    wizard.roll();
    using namespace Module1;
    // These values are written straight into the store, placing the character in a term's duty
    // year without playing the pages before it. showPage then jumps to the duty page with that
    // state in place.
    SaveInt(session, zv::store::key::kTerm, 1);
    SaveInt(session, zv::store::key::kAssignment, 2);
    SaveBool(session, zv::store::key::kBureaucracy, true);
    SaveBool(session, zv::store::key::kAdministrator, true);
    SaveInt(session, zv::store::key::kRank, 1);
    session.ports().header->setText(zv::HeaderField::Office, zv::rules::kAdministration.name);
    wizard.showPage(zv::wizard::Page::DutyDM);
    for (auto _ : state) benchmark::DoNotOptimize(zv::odds::oddsForPage(wizard));
}
// Five repetitions, with only their mean, median and spread reported.
BENCHMARK(oddsDutyPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
