// The command around the run: seed, signals, progress, summary, exit status.
#include "batch/batch_program.hpp"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <random>

#include "batch/progress_bar.hpp"

namespace zv::batch {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void requestStop(int) { g_stop = 1; }

// Ctrl+C (and a polite kill) finishes the character in hand, so no file is
// left half written, and then ends the run; the defaults come back after.
class StopOnSignal {
public:
    StopOnSignal() {
        g_stop = 0;
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopOnSignal() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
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

std::uint64_t randomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

ParsedArguments checkArguments(const std::vector<std::string>& args) {
    ParsedArguments parsed = parseArguments(args);
    if (!parsed.ok() || parsed.options.help) return parsed;
    if (auto error = prepareOutputFolder(parsed.options.outDir)) parsed.error = *error;
    return parsed;
}

int argumentError(const std::string& message, std::ostream& err) {
    err << "zelvars-batch: " << message << "\n" << usage();
    return kExitUsage;
}

std::string summaryText(const RunTally& tally) {
    const int served = tally.completed + tally.died;
    std::string text;
    text += "Characters made:   " + std::to_string(tally.made) + "\n";
    text += "  completed:       " + std::to_string(tally.completed) + "\n";
    text += "  died:            " + std::to_string(tally.died) + "\n";
    text += "  failed draft:    " + std::to_string(tally.failedDraft) + "\n";
    text += "Mean terms served: " + (served ? fixed(double(tally.termsServed) / served, 2) : "-") +
            " (of the " + std::to_string(served) + " who entered the service)\n";
    text += "Mean cash:         " +
            (tally.completed ? "Cr" + grouped((tally.cash + tally.completed / 2) / tally.completed) : "-") +
            " (of the " + std::to_string(tally.completed) + " who mustered out)\n";
    if (tally.databaseErrors > 0) text += "Database errors:   " + std::to_string(tally.databaseErrors) + "\n";
    text += "Time taken:        " + fixed(tally.seconds, 2) + " s";
    if (tally.made > 0) text += " (" + fixed(tally.seconds * 1000.0 / tally.made, 3) + " ms a character)";
    text += "\n";
    return text;
}

int runProgram(const BatchOptions& options, std::optional<ExtraOutput> extra, std::ostream& out,
               std::ostream& err, bool progressBar) {
    RunSettings settings;
    settings.count = options.count;
    settings.outDir = options.outDir;
    settings.seed = options.seed ? *options.seed : randomSeed();
    settings.date = options.date.value_or("");
    settings.formats = options.formats;
    settings.extra = std::move(extra);
    settings.jobs = options.jobs;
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
    StopOnSignal stop;
    settings.stopRequested = [] { return g_stop != 0; };

    const RunResult result = runBatch(settings);
    bar.finish();
    if (!result.ok) {
        err << "zelvars-batch: " << result.message << "\n";
        return kExitFailure;
    }
    out << summaryText(result.tally) << std::flush;
    if (result.interrupted) {
        err << "zelvars-batch: interrupted after " << result.tally.made << " of " << options.count
            << " characters\n";
        return kExitInterrupted;
    }
    if (result.tally.databaseErrors > 0) {
        err << "zelvars-batch: " << result.tally.databaseErrors
            << " database errors; the characters named above may be incomplete\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace zv::batch
