// The command around the run: seed, signals, progress, summary, exit status.
#include "batch/batch_program.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "batch/progress_bar.hpp"
#include "batch/rules_check.hpp"
#include "charfile/character_reader.hpp"
#include "core/version.hpp"
#include "store/resource_files.hpp"
#include "store/sqlite_handle.hpp"
#include "store/unique_fd.hpp"
#include "store/store_location.hpp"

namespace zv::batch {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void requestStop(int) {
    g_stop = 1;
    store::g_stopQueries = 1;  // a rules query in progress ends now, not when done
}

// Ctrl+C (and a polite kill) ends the run at once: a rules query in progress
// is stopped, the character in hand is dropped unwritten (no file is ever
// half written), and the defaults come back after.
class StopOnSignal {
public:
    StopOnSignal() {
        g_stop = 0;
        store::g_stopQueries = 0;
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopOnSignal() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        store::g_stopQueries = 0;
    }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// For scripts as much as for people, so always "1.77": printf would follow
// the locale the toolkit switched to (with --pdf) and write "1,77".
std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string("-");
}

// 1234567 as "1,234,567", the way the record form's cash reads.
std::string grouped(long long value) {
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// Holds the output folder for this run (a lock on the folder itself, so
// nothing is left in it), or says who holds it. Released when the process
// ends, also when it is killed.
Result<store::UniqueFd> holdFolder(const std::string& dir) {
    store::UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return fail("--out: cannot use the folder \"" + dir + "\": " + std::strerror(errno));
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return fail("--out: another run is writing into the folder \"" + dir +
                        "\"; wait for it to end or choose another folder");
        return fail("--out: cannot lock the folder \"" + dir + "\": " + std::strerror(errno));
    }
    return fd;
}

// One run's files alone in a folder: an earlier run's are refused, or with
// --replace removed first.
Status clearEarlierRun(const BatchOptions& options) {
    const std::vector<std::string> earlier = earlierRunFiles(options.outDir);
    if (earlier.empty()) return success();
    if (!options.replace)
        return fail("--out: the folder \"" + options.outDir + "\" holds " + std::to_string(earlier.size()) +
                    " character files of an earlier run (" + earlier.front() +
                    " and on); choose another folder, or add --replace to remove them first");
    for (const std::string& name : earlier) {
        const std::string path = (std::filesystem::path(options.outDir) / name).string();
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return fail("--replace: cannot remove \"" + path + "\": " + std::strerror(errno));
    }
    return success();
}

// The files of the program's own that a report page must never replace: the
// rules the run plays by, the shipped ones, and the character stores a window
// would open (the shipped folder's and this user's own).
std::vector<GuardedFile> filesAReportMustSpare(const BatchOptions& options) {
    const std::filesystem::path resources = Module1::GetResourceFolder();
    std::vector<GuardedFile> guarded{{(resources / "staticdata.rsd").string(), "the rules database"},
                                     {(resources / "chardata.rsd").string(), "the character store"}};
    if (options.rules) guarded.push_back({*options.rules, "the rules database"});
    if (const std::string user = store::userDataFolder(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"));
        !user.empty())
        guarded.push_back({(std::filesystem::path(user) / "chardata.rsd").string(), "the character store"});
    return guarded;
}

std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

ParsedArguments checkArguments(const std::vector<std::string>& args) {
    ParsedArguments parsed = parseArguments(args);
    if (!parsed || parsed->help) return parsed;
    const BatchOptions& options = parsed.value();
    // Before the output folder is made, so a bad rules file leaves nothing behind.
    if (options.rules) {
        if (const Status rules = checkRulesFile(*options.rules); !rules)
            return fail(rules.error(), ArgumentFault::File);
    }
    if (options.dice) {
        Result<std::vector<int>> dice = readDiceFile(*options.dice);
        if (!dice) return fail(dice.error(), ArgumentFault::File);
        parsed.value().diceRead = std::move(dice.value());
    }
    if (options.report) {
        // The page is counted from the character files the run wrote.
        if (!options.formats.vcr3)
            return fail("--report counts the character files: --format must include vcr3", ArgumentFault::File);
        if (const Status place = checkReportPath(*options.report, options.outDir, filesAReportMustSpare(options));
            !place)
            return fail(place.error(), ArgumentFault::File);
    }
    if (const Status folder = prepareOutputFolder(options.outDir); !folder) return fail(folder.error());
    return parsed;
}

int argumentError(const std::string& message, std::ostream& err) {
    err << "zelvars-batch: " << message << "\n" << usage();
    return kExitUsage;
}

int argumentError(const ParsedArguments& parsed, std::ostream& err) {
    if (parsed.detail() == ArgumentFault::Wording) return argumentError(parsed.error(), err);
    err << "zelvars-batch: " << parsed.error() << "\n";
    return kExitUsage;
}

StartAnswer startFromArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args == std::vector<std::string>{"--version"}) {
        out << "zelvars-batch " << kVersion << "\n";
        return {kExitOk, {}};
    }
    ParsedArguments parsed = checkArguments(args);
    if (!parsed.ok()) return {argumentError(parsed, err), {}};
    if (parsed.value().help) {
        out << usage();
        return {kExitOk, {}};
    }
    return {std::nullopt, std::move(parsed.value())};
}

void bindRunFiles(const BatchOptions& options) {
    Module1::BindDatabaseFiles();
    // Checked already: the file exists and has the tables the rules read.
    if (options.rules) Module1::staticdbFile = *options.rules;
}

std::string summaryText(const RunTally& tally) {
    const int served = tally.completed + tally.died;
    std::string text;
    text += "Characters made:   " + std::to_string(tally.made) + "\n";
    text += "  completed:       " + std::to_string(tally.completed) + "\n";
    text += "  died:            " + std::to_string(tally.died) + "\n";
    text += "  failed draft:    " + std::to_string(tally.failedDraft) + "\n";
    text += "Mean terms served: " + (served ? fixed(double(tally.termsServed) / served, 2) : "-") + " (of the " +
            std::to_string(served) + " who entered the service)\n";
    text += "Mean cash:         " +
            (tally.completed ? "Cr" + grouped((tally.cash + tally.completed / 2) / tally.completed) : "-") +
            " (of the " + std::to_string(tally.completed) + " who mustered out)\n";
    if (tally.databaseErrors > 0) text += "Database errors:   " + std::to_string(tally.databaseErrors) + "\n";
    text += "Time taken:        " + fixed(tally.seconds, 2) + " s";
    if (tally.made > 0) text += " (" + fixed(tally.seconds * 1000.0 / tally.made, 3) + " ms a character)";
    text += "\n";
    return text;
}

std::string diceFileText(const RunTally& tally, const std::string& file, std::size_t listed) {
    const auto used = static_cast<std::size_t>(tally.firstDiceUsed);
    std::string text = "Dice file:         " + std::to_string(used) + " of the " + std::to_string(listed) +
                       " dice in " + file + " used by character 1";
    if (tally.made == 0) return text + "\n";
    if (used < listed) return text + "; " + std::to_string(listed - used) + " left over\n";
    return text + "; the dice after them were its seeded ones\n";
}

int runProgram(const BatchOptions& options, std::optional<ExtraOutput> extra, std::ostream& out, std::ostream& err,
               bool progressBar) {
    return runProgram(options, std::move(extra), std::nullopt, out, err, progressBar);
}

int runProgram(const BatchOptions& options, std::optional<ExtraOutput> extra, std::optional<ReportOutput> report,
               std::ostream& out, std::ostream& err, bool progressBar) {
    // Before anything is written: the folder is this run's alone.
    const Result<store::UniqueFd> held = holdFolder(options.outDir);
    if (!held) {
        err << "zelvars-batch: " << held.error() << "\n";
        return kExitUsage;
    }
    if (const Status cleared = clearEarlierRun(options); !cleared) {
        err << "zelvars-batch: " << cleared.error() << "\n";
        return kExitUsage;
    }
    RunSettings settings;
    settings.count = options.count;
    settings.outDir = options.outDir;
    settings.seed = options.seed ? *options.seed : randomSeed();
    settings.rulesFile = options.rules.value_or(Module1::staticdbFile);
    settings.date = options.date.value_or("");
    settings.formats = options.formats;
    settings.extra = std::move(extra);
    settings.jobs = options.jobs;
    settings.firstDice = options.diceRead;
    // First, so that a run cut short can still be repeated.
    out << "Seed: " << settings.seed << std::endl;

    ProgressBar bar(err, options.count);
    if (progressBar) settings.progress = [&bar](int done) { bar.update(done); };
    settings.databaseError = [&](const std::string& file, const std::string& report) {
        if (progressBar) bar.finish();
        // The report is laid out for a message box; one line here.
        std::string line = report;
        for (size_t at; (at = line.find("\n\n")) != std::string::npos;) line.replace(at, 2, ": ");
        std::replace(line.begin(), line.end(), '\n', ' ');
        err << "zelvars-batch: " << file << ": " << line << "\n";
    };
    // Each file is read back as written, so every figure of the report is
    // one a reader of the files would count too.
    RunFigures figures;
    std::string unreadable;
    if (report) {
        settings.written = [&figures, &unreadable](const std::string& file) {
            const Result<charfile::CharacterFile> read = charfile::readCharacterFile(file);
            if (read)
                figures.add(read.value());
            else if (unreadable.empty())
                unreadable = read.error();
        };
    }
    StopOnSignal stop;
    settings.stopRequested = [] { return g_stop != 0; };

    const Result<RunSummary> run = runBatch(settings);
    bar.finish();
    if (!run) {
        err << "zelvars-batch: " << run.error() << "\n";
        return kExitFailure;
    }
    const RunSummary& summary = run.value();
    out << summaryText(summary.tally) << std::flush;
    if (options.dice) out << diceFileText(summary.tally, *options.dice, options.diceRead.size()) << std::flush;
    if (report) {
        if (!unreadable.empty()) {
            err << "zelvars-batch: the report was not written: " << unreadable << "\n";
            return kExitFailure;
        }
        const ReportFacts facts{*options.report, options.count, settings.seed, settings.date,
                                options.rules.value_or(Module1::staticdbFile)};
        const auto drawStart = std::chrono::steady_clock::now();
        const Status written = report->write(figures, facts);
        const double drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
        if (!written) {
            err << "zelvars-batch: the report was not written: " << written.error() << "\n";
            return kExitFailure;
        }
        out << "Report:            " << *options.report << " (drawn in " << fixed(drawSeconds, 3) << " s)\n"
            << std::flush;
    }
    if (summary.interrupted) {
        err << "zelvars-batch: interrupted after " << summary.tally.made << " of " << options.count << " characters\n";
        return kExitInterrupted;
    }
    if (summary.tally.databaseErrors > 0) {
        err << "zelvars-batch: " << summary.tally.databaseErrors
            << " database errors; the characters named above may be incomplete\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace zv::batch
