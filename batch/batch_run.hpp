// The batch run: N seeded characters, each played through the wizard into a
// private in-memory store and written as a character file, with an optional
// extra output per character (the record form, added by the program's main).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/output_formats.hpp"
#include "core/result.hpp"

namespace zv::batch {

// One more file per character, written right after its character file while
// the character is still in the store: `suffix` is appended to the file's
// stem ("….pdf"); `write` is given the character's session and the path, and
// says whether the file was written, and why not (an empty message gets one
// naming the file).
struct ExtraOutput {
    std::string suffix;
    std::function<Status(store::Session& session, const std::string& path)> write;
};

struct RunSettings {
    int count = 0;
    std::string outDir;  // must exist and be writable
    std::uint64_t seed = 0;
    // The rules database every character plays by.
    std::string rulesFile;
    std::string date;       // both dates of every file
    OutputFormats formats;  // the files each character gets
    std::optional<ExtraOutput> extra;
    // Workers making characters at once, each a thread with its own session
    // (store, rules, dice, ports) and wizard; the files are the same for any
    // number.
    int jobs = 1;
    // Called with the path of each character file once it is written, on
    // the thread that called runBatch (also when workers made it), in the
    // order they finish.
    std::function<void(const std::string& file)> written;
    // Called after each character with how many are done.
    std::function<void(int done)> progress;
    // Each database failure as it happens, with the file of the character.
    std::function<void(const std::string& file, const std::string& report)> databaseError;
    // Asked between characters; true ends the run early (Ctrl+C).
    std::function<bool()> stopRequested;
    // The first character's own dice (a --dice file), used before its
    // seeded ones; empty: every character has its seeded dice alone.
    std::vector<int> firstDice;
};

struct RunTally {
    int made = 0;
    int completed = 0;
    int died = 0;
    int failedDraft = 0;
    long long termsServed = 0;  // summed over those who entered the service
    long long cash = 0;         // summed over those who mustered out
    int databaseErrors = 0;
    double seconds = 0;
    // Of RunSettings::firstDice: how many the first character used.
    long long firstDiceUsed = 0;
};

// How a run that did not fail went. A failure's message says why the run
// stopped, naming the file.
struct RunSummary {
    bool interrupted = false;
    RunTally tally;
};

// Runs the batch on the settings' rules database, in a session of its own on
// a private in-memory store (one a worker); no other session is touched.
// Stops at the first file that cannot be written. Each file is written under
// a temporary name and renamed into place when complete; the folder is
// synced to disk once, at the end.
Result<RunSummary> runBatch(const RunSettings& settings);

}  // namespace zv::batch
