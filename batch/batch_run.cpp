// The run loop: private store, one character after another, each saved by the
// program's own file writer, and the count of how they ended.
#include "batch/batch_run.hpp"

#include <chrono>
#include <filesystem>

#include "batch/batch_options.hpp"
#include "batch/career_maker.hpp"
#include "charfile/save_character.hpp"
#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/memory_store.hpp"
#include "store/plain_ports.hpp"
#include "store/resource_files.hpp"

namespace zv::batch {

namespace {

// Binds the character store to a private in-memory one for as long as it
// lives, so the program's own chardata.rsd is never opened.
class PrivateStore {
public:
    PrivateStore() : previous_(Module1::chardbFile) {
        store::disconnect();
        Module1::chardbFile = memory_.path();
    }
    ~PrivateStore() {
        store::disconnect();
        Module1::chardbFile = previous_;
    }
    bool ok() const { return memory_.ok(); }

private:
    MemoryStore memory_;
    std::string previous_;
};

}  // namespace

RunResult runBatch(const RunSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    RunResult result;
    RunTally& tally = result.tally;

    PrivateStore privateStore;
    if (!privateStore.ok()) {
        result.message = "cannot create the in-memory character store";
        return result;
    }
    CareerMaker maker;
    std::vector<std::string>& reports = plainFailures().reports;

    // Without the rules nothing can be generated: say so once rather than
    // failing every lookup of every character.
    if (!rules::allSkills() || !reports.empty()) {
        result.message = "cannot read the rules database \"" + Module1::staticdbFile + "\"";
        if (!reports.empty()) result.message += ": " + reports.front();
        return result;
    }

    const std::filesystem::path folder = settings.outDir;
    for (int index = 1; index <= settings.count; ++index) {
        if (settings.stopRequested && settings.stopRequested()) {
            result.interrupted = true;
            break;
        }
        const std::string stem = (folder / characterStem(index, settings.count)).string();
        const std::string file = stem + ".vcr3";

        const CareerEnd end = maker.make(settings.seed, static_cast<std::uint64_t>(index));
        if (end == CareerEnd::Stuck) {
            result.message = "character " + std::to_string(index) + " got stuck on page " +
                             std::to_string(maker.wizard().page()) + "; " + file + " was not written";
            return result;
        }
        const charfile::Result saved = charfile::saveCharacter(file, settings.date);
        if (!saved.ok) {
            result.message = saved.message;
            return result;
        }
        if (settings.written) settings.written(file);
        if (settings.extra) {
            const std::string extraFile = stem + settings.extra->suffix;
            if (!settings.extra->write(extraFile)) {
                result.message = "Could not write \"" + extraFile + "\".";
                return result;
            }
        }

        ++tally.made;
        switch (end) {
            case CareerEnd::Completed:
                ++tally.completed;
                tally.cash += Module1::GetInt("Cash");
                break;
            case CareerEnd::Died: ++tally.died; break;
            case CareerEnd::FailedDraft: ++tally.failedDraft; break;
            case CareerEnd::Stuck: break;
        }
        if (end != CareerEnd::FailedDraft) tally.termsServed += Module1::GetInt("Term");
        tally.databaseErrors += static_cast<int>(reports.size());
        if (settings.databaseError)
            for (const std::string& report : reports) settings.databaseError(file, report);
        reports.clear();
        if (settings.progress) settings.progress(index);
    }

    tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.ok = true;
    return result;
}

}  // namespace zv::batch
