// The batch generator as a command: checking the arguments, running, the
// progress bar, Ctrl+C, the summary and the exit status. The program's main
// only adds what needs the toolkit (the record form and today's date).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_options.hpp"
#include "batch/batch_run.hpp"
#include "batch/run_figures.hpp"

namespace zv::batch {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file or the database failed mid-run
inline constexpr int kExitUsage = 2;    // bad arguments; nothing written
inline constexpr int kExitInterrupted = 130;

// Parses the arguments and readies the output folder; the error names what
// is wrong. Nothing is left behind when there is an error.
ParsedArguments checkArguments(const std::vector<std::string>& args);

// Prints the message and the usage; returns kExitUsage.
int argumentError(const std::string& message, std::ostream& err);
// The same for checked arguments: the usage only when it would help.
int argumentError(const ParsedArguments& parsed, std::ostream& err);

// What the command line asks of a batch program: --version and --help are
// answered here, as are arguments that cannot be used (each with the status
// to exit with); otherwise the checked options of a run. Both batch programs
// start with it.
struct StartAnswer {
    std::optional<int> exitWith;  // set: nothing to run, exit with this
    BatchOptions options;
};
StartAnswer startFromArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Binds the program's files for a run: the shipped rules, or --rules. The run
// brings its own character store.
void bindRunFiles(const BatchOptions& options);

// Runs checked options (with the date filled in): prints the seed, draws the
// progress bar on `err` when `progressBar`, prints database failures on
// `err` and the summary on `out`. Returns the exit status.
int runProgram(const BatchOptions& options, std::optional<ExtraOutput> extra, std::ostream& out, std::ostream& err,
               bool progressBar);

// The report page about a run: `write` draws it from the figures counted
// from the files the run wrote, or says why it could not.
struct ReportFacts {
    std::string file;  // where the page goes
    int count = 0;     // characters asked for
    std::uint64_t seed = 0;
    std::string date;
    std::string rulesFile;  // the rules database the run used
};
struct ReportOutput {
    std::function<Status(const RunFigures& figures, const ReportFacts& facts)> write;
};

// As above, and afterwards writes the report when `report` is given.
int runProgram(const BatchOptions& options, std::optional<ExtraOutput> extra, std::optional<ReportOutput> report,
               std::ostream& out, std::ostream& err, bool progressBar);

// The summary as printed at the end of a run.
std::string summaryText(const RunTally& tally);
// The line that says how much of a --dice file the run used.
std::string diceFileText(const RunTally& tally, const std::string& file, std::size_t listed);

}  // namespace zv::batch
