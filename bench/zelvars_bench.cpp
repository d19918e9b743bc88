// The program's speed: one Roll, a Continue that runs a whole term, a whole
// career, saving and opening a character, and the record form's layout, each
// with the store as a file and in memory; the ratios close the run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>

#include "batch/career_maker.hpp"
#include "bench/bench_ground.hpp"
#include "charfile/open_character.hpp"
#include "charfile/save_character.hpp"
#include "core/ports.hpp"
#include "print/form_data.hpp"
#include "print/record_form_layout.hpp"
#include "rules/module_state.hpp"
#include "rules/rule_book.hpp"
#include "store/resource_files.hpp"
#include "store/character_store.hpp"
#include "wizard/reset_character.hpp"
#include "wizard/wizard.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using zv::bench::BenchGround;
using zv::bench::StoreKind;

namespace {

// WAL frames a Roll writes on the file store, counted from the growth of its
// -wal file over a few Rolls after the store is opened afresh (so no
// checkpoint restarts the log meanwhile). A frame is a page and its header.
double walFramesPerRoll(Wizard& wizard) {
    constexpr int kRolls = 20;
    store::disconnect(wizard.session());  // closing folds the log into the file
    wizard.roll();
    const std::filesystem::path wal = Module1::chardbFile + "-wal";
    std::error_code error;
    const auto before = std::filesystem::file_size(wal, error);
    if (error) return -1;
    for (int i = 0; i < kRolls; ++i) wizard.roll();
    const auto after = std::filesystem::file_size(wal, error);
    if (error) return -1;
    constexpr double kFrame = 4096 + 24;
    return static_cast<double>(after - before) / kFrame / kRolls;
}

void roll(benchmark::State& state, StoreKind kind) {
    BenchGround ground(kind);
    Wizard wizard(ground.session());
    for (auto _ : state) wizard.roll();
    if (kind == StoreKind::File) state.counters["wal_frames"] = walFramesPerRoll(wizard);
}

// Brings a field character to the office reassignment page at the start of
// a new term. Every year is survived and gives no skill or promotion, so the
// next Continue runs all four assignments of the term in one press.
bool reachNewTerm(Wizard& wizard) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        wizard.roll();
        wizard.choose(ChoiceGroup::College, 1);  // Enlistment
        wizard.pressContinue();
        for (int presses = 0; presses < 20 && wizard.page() != Page::Reenlist && wizard.page() != Page::College;
             ++presses)
            wizard.pressContinue();
        if (wizard.page() != Page::Reenlist) continue;  // not enlisted
        wizard.choose(ChoiceGroup::Reenlist, 0);
        wizard.pressContinue();
        if (wizard.page() == Page::OfficeReassign) {
            wizard.setChecked(CheckBox::OfficeReassign, false);
            // A transfer offer would stop the term on its page: take it as
            // already offered, so it is carried out on the way.
            Module1::Term(wizard.session()).transfer = true;
            return true;
        }
    }
    return false;
}

void termContinue(benchmark::State& state, StoreKind kind) {
    BenchGround ground(kind);
    ground.changeRules(
        "UPDATE SurvivalRoll SET Roll = 0; UPDATE SkillsRoll SET Roll = 0; "
        "UPDATE PromotionRoll SET Roll = 0;");
    Wizard wizard(ground.session());
    for (auto _ : state) {
        state.PauseTiming();
        if (!reachNewTerm(wizard)) {
            state.SkipWithError("could not reach a new term");
            break;
        }
        state.ResumeTiming();
        wizard.pressContinue();  // four assignments
        if (wizard.page() != Page::Reenlist && wizard.page() != Page::Muster) {
            state.SkipWithError(
                ("the term did not run through: page " + std::to_string(zv::wizard::pageIndex(wizard.page()))).c_str());
            break;
        }
    }
}

void wholeCareer(benchmark::State& state, StoreKind kind) {
    BenchGround ground(kind);
    batch::CareerMaker maker(ground.session());
    std::uint64_t index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(maker.make(1, index++));
}

// A finished character to save, open and print.
struct FinishedCharacter {
    explicit FinishedCharacter(StoreKind kind) : ground(kind), maker(ground.session()) { maker.make(7, 3); }
    BenchGround ground;
    batch::CareerMaker maker;
};

void saveCharacter(benchmark::State& state, StoreKind kind) {
    FinishedCharacter character(kind);
    const std::string path = (character.ground.folder() / "saved.vcr3").string();
    for (auto _ : state)
        if (!charfile::saveCharacter(character.ground.session(), path, "11/12/26").ok())
            state.SkipWithError("save failed");
}

void openCharacter(benchmark::State& state, StoreKind kind) {
    FinishedCharacter character(kind);
    const std::string path = (character.ground.folder() / "saved.vcr3").string();
    Session& session = character.ground.session();
    if (!charfile::saveCharacter(session, path, "11/12/26").ok()) state.SkipWithError("save failed");
    for (auto _ : state)
        if (!FileModule::DoOpen(session, path, [&session] { zv::wizard::ResetCharacter(session); }).ok())
            state.SkipWithError("open failed");
}

void recordFormLayout(benchmark::State& state, StoreKind kind) {
    FinishedCharacter character(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            print::layoutRecordForm(print::collectFormData(character.ground.session(), "11/12/26")));
}

// Adding to a list that already holds `rows` entries: the same cost at 10
// and at 1,000 rows is the aim.
template <void (*Add)(Session&, const std::string&)>
void addToList(benchmark::State& state, StoreKind kind, int rows) {
    BenchGround ground(kind);
    Session& session = ground.session();
    {
        store::Action fill(session);
        for (int i = 0; i < rows; ++i) Add(session, "Entry " + std::to_string(i));
    }
    int i = 0;
    for (auto _ : state) Add(session, "Entry " + std::to_string(i++ % rows));
}

// Keeps each median and prints file against memory (and the plain store's
// CPU) at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout << "\n"
                  << std::left << std::setw(22) << "median (us)" << std::right << std::setw(11) << "file wall"
                  << std::setw(11) << "mem wall" << std::setw(8) << "ratio" << std::setw(11) << "file cpu"
                  << std::setw(11) << "mem cpu" << std::setw(8) << "ratio" << std::setw(11) << "plain cpu"
                  << "\n";
        for (const auto& [name, file] : medians_) {
            const auto slash = name.rfind("/file");
            if (slash == std::string::npos) continue;
            const std::string base = name.substr(0, slash);
            const auto memory = medians_.find(base + "/memory");
            if (memory == medians_.end()) continue;
            const Times& mem = memory->second;
            std::cout << std::left << std::setw(22) << base << std::right << std::fixed << std::setprecision(1)
                      << std::setw(11) << file.wall << std::setw(11) << mem.wall << std::setw(7) << std::setprecision(2)
                      << file.wall / mem.wall << "x" << std::setprecision(1) << std::setw(11) << file.cpu
                      << std::setw(11) << mem.cpu << std::setw(7) << std::setprecision(2) << file.cpu / mem.cpu << "x";
            const auto plain = medians_.find(base + "/plain");
            if (plain != medians_.end()) std::cout << std::setprecision(1) << std::setw(11) << plain->second.cpu;
            std::cout << "\n";
        }
    }

private:
    struct Times {
        double wall = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> medians_;
};

// Reading the rules file into its tables, as the first session on a file
// does; and what a later session on the same file pays to be handed them.
void readRuleBook(benchmark::State& state, StoreKind kind) {
    BenchGround ground(kind);
    Session& session = ground.session();
    for (auto _ : state) benchmark::DoNotOptimize(rules::readRuleBook(session.rulesFile(), *session.ports().failures));
}

void sharedRuleBook(benchmark::State& state, StoreKind kind) {
    BenchGround ground(kind);
    Session& session = ground.session();
    FailurePort& failures = *session.ports().failures;
    const auto held = rules::sharedRuleBook(session.rulesFile(), failures);
    for (auto _ : state) benchmark::DoNotOptimize(rules::sharedRuleBook(session.rulesFile(), failures));
}

}  // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, void (*)(benchmark::State&, StoreKind)> cases[] = {
        {"Roll", roll},
        {"TermContinue", termContinue},
        {"WholeCareer", wholeCareer},
        {"SaveCharacter", saveCharacter},
        {"OpenCharacter", openCharacter},
        {"RecordFormLayout", recordFormLayout},
        {"ReadRuleBook", readRuleBook},
        {"SharedRuleBook", sharedRuleBook},
    };
    // Medians of nine repetitions: the machine may be busy, and a median
    // shrugs off the odd slow repetition that a mean would take in.
    auto tune = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
    };
    for (const auto& [name, fn] : cases)
        for (StoreKind kind : {StoreKind::File, StoreKind::Memory, StoreKind::Plain})
            tune(benchmark::RegisterBenchmark((std::string(name) + "/" + bench::kindName(kind)).c_str(), fn, kind));
    const std::pair<const char*, void (*)(benchmark::State&, StoreKind, int)> lists[] = {
        {"AddSkill", addToList<Module1::AddSkill>},
        {"AddBenefit", addToList<Module1::AddBenefit>},
        {"AddSA", addToList<Module1::AddSA>},
    };
    for (const auto& [name, fn] : lists)
        for (int rows : {10, 1000})
            for (StoreKind kind : {StoreKind::File, StoreKind::Memory, StoreKind::Plain})
                tune(benchmark::RegisterBenchmark(
                    (std::string(name) + "At" + std::to_string(rows) + "/" + bench::kindName(kind)).c_str(), fn, kind,
                    rows));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
