// The run loop: a session of its own on a plain store in memory, one character
// after another (or several worker threads, each with its own session and
// taking every N-th character), each saved by the program's own file writer,
// and the count of how they ended.
#include "batch/batch_run.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "batch/batch_options.hpp"
#include "batch/career_maker.hpp"
#include "charfile/file_format.hpp"
#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/plain_store.hpp"
#include "core/plain_ports.hpp"
#include "store/resource_files.hpp"
#include "store/session.hpp"
#include "store/sqlite_handle.hpp"
#include "store/store_keys.hpp"
#include "store/unique_fd.hpp"

namespace zv::batch {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The end of every temporary name of the run's process, ".part-<pid>": made
// once a run, since asking the kernel for the pid was a system call a file.
std::string partSuffix() { return ".part-" + std::to_string(::getpid()); }

// A new file of the run: written under a temporary name beside it (the path
// and `suffix`) and renamed into place once complete, so no file under a
// final name is ever partial. Not synced here: the run syncs the folder once
// at its end.
Status writeRunFile(const std::string& path, const std::string& bytes, const std::string& suffix) {
    std::string temporary;
    temporary.reserve(path.size() + suffix.size());
    temporary += path;
    temporary += suffix;
    store::UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd) return fail("Could not save \"" + path + "\": " + std::strerror(errno) + ".");
    bool ok = writeAll(fd.get(), bytes);
    int error = errno;
    if (!fd.close() && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return success();
    ::unlink(temporary.c_str());
    return fail("Could not save \"" + path + "\": " + std::strerror(error) + ".");
}

// Removes what runs killed before they could tidy up left in the folder:
// files in progress and write probes of processes that no longer exist.
// Those of a live run (in the same folder at the same time) stay.
void sweepRunLeftovers(const std::string& dir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const auto pid = runLeftoverOwner(entry.path().filename().string());
        if (!pid || *pid == ::getpid()) continue;
        if (::kill(*pid, 0) == 0 || errno != ESRCH) continue;
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

// The file that names a character in messages: its first one.
std::string firstFileOf(const std::string& stem, const OutputFormats& formats) {
    return stem + (formats.vcr3 ? charfile::kExtension : formats.json ? ".json" : ".txt");
}

// Everything the run learns from one character.
struct Outcome {
    int index = 0;
    CareerEnd end = CareerEnd::Completed;
    long long cash = 0;
    long long term = 0;
    long long firstDiceUsed = 0;       // of the first character's own dice
    std::vector<std::string> reports;  // database failures, in order
    std::string failure;               // why the run must stop; empty when fine
    bool interrupted = false;          // a stop came while it was made: nothing written
};

Outcome makeCharacter(CareerMaker& maker, const RunSettings& settings, const std::string& suffix, int index) {
    Outcome outcome;
    outcome.index = index;
    const std::string stem = (std::filesystem::path(settings.outDir) / characterStem(index, settings.count)).string();
    const std::string file = firstFileOf(stem, settings.formats);

    static const std::vector<int> kNoDice;
    outcome.end =
        maker.make(settings.seed, static_cast<std::uint64_t>(index), index == 1 ? settings.firstDice : kNoDice);
    outcome.firstDiceUsed = static_cast<long long>(maker.listedDiceUsed());
    store::Session& session = maker.session();
    std::vector<std::string>& reports = session.plain().failures.reports;
    if (store::g_stopQueries) {
        // Stopped mid-career (its lookups were cut short): not written.
        reports.clear();
        outcome.interrupted = true;
        return outcome;
    }
    if (outcome.end == CareerEnd::Stuck) {
        outcome.failure = "character " + std::to_string(index) + " got stuck on page " +
                          std::to_string(wizard::pageIndex(maker.wizard().page())) + "; " + file + " was not written";
        return outcome;
    }
    const auto write = [&suffix](const std::string& path, const std::string& bytes) {
        return writeRunFile(path, bytes, suffix);
    };
    if (const Status written = writeFormats(session, stem, settings.formats, settings.date, write); !written) {
        outcome.failure = written.error();
        return outcome;
    }
    if (settings.extra) {
        const std::string extraFile = stem + settings.extra->suffix;
        const Status written = settings.extra->write(session, extraFile);
        if (!written) {
            outcome.failure = written.error().empty() ? "Could not write \"" + extraFile + "\"." : written.error();
            return outcome;
        }
    }
    if (outcome.end == CareerEnd::Completed) outcome.cash = Module1::GetInt(session, store::key::kCash);
    if (outcome.end != CareerEnd::FailedDraft) outcome.term = Module1::GetInt(session, store::key::kTerm);
    outcome.reports = std::move(reports);
    reports.clear();
    return outcome;
}

// Adds a finished character to the tally and passes its reports on; a
// failure when the run must stop.
Status count(const Outcome& outcome, const RunSettings& settings, RunTally& tally, int& done) {
    if (!outcome.failure.empty()) return fail(outcome.failure);
    if (outcome.interrupted) return success();
    ++tally.made;
    switch (outcome.end) {
        case CareerEnd::Completed: ++tally.completed; break;
        case CareerEnd::Died: ++tally.died; break;
        case CareerEnd::FailedDraft: ++tally.failedDraft; break;
        case CareerEnd::Stuck: break;
    }
    tally.cash += outcome.cash;
    tally.termsServed += outcome.term;
    tally.firstDiceUsed += outcome.firstDiceUsed;
    tally.databaseErrors += static_cast<int>(outcome.reports.size());
    if (settings.databaseError) {
        const std::string file = firstFileOf(
            (std::filesystem::path(settings.outDir) / characterStem(outcome.index, settings.count)).string(),
            settings.formats);
        for (const std::string& report : outcome.reports) settings.databaseError(file, report);
    }
    if (settings.written && settings.formats.vcr3)
        settings.written((std::filesystem::path(settings.outDir) /
                          (characterStem(outcome.index, settings.count) + charfile::kExtension))
                             .string());
    ++done;
    if (settings.progress) settings.progress(done);
    return success();
}

// How many finished characters a worker hands in at once.
constexpr std::size_t kHandIn = 32;

// Runs `jobs` worker threads, each with a session of its own, and counts
// their outcomes on this thread as they arrive. Worker w makes characters w,
// w + jobs, ... and ends at its first failure or when the run is stopped,
// always after finishing the character in hand (Ctrl+C cuts a career's
// lookups short through g_stopQueries, and such a character is not written).
Status runWorkers(const RunSettings& settings, const std::string& rulesFile, const std::string& suffix, int jobs,
                  RunSummary& summary) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Outcome> outcomes;  // finished, not yet counted
    int running = jobs;
    std::atomic<bool> stop{false};

    auto work = [&](int first) {
        store::Session own(std::make_unique<store::PlainStore>(), rulesFile);
        std::optional<CareerMaker> maker;
        maker.emplace(own);
        // Handed in kHandIn at a time (and whatever is in hand when the
        // worker ends), so the threads take the lock and wake the counting
        // thread once a batch rather than once a character.
        std::vector<Outcome> inHand;
        inHand.reserve(kHandIn);
        const auto handIn = [&] {
            if (inHand.empty()) return;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                for (Outcome& outcome : inHand) outcomes.push_back(std::move(outcome));
            }
            inHand.clear();
            arrived.notify_one();
        };
        for (int index = first; index <= settings.count && !stop; index += jobs) {
            inHand.push_back(makeCharacter(*maker, settings, suffix, index));
            const Outcome& outcome = inHand.back();
            const bool last = !outcome.failure.empty() || outcome.interrupted;
            if (last || inHand.size() >= kHandIn) handIn();
            if (last) break;
        }
        handIn();
        // Made and dropped on this thread: the session's store and rules
        // are closed before the thread ends.
        maker.reset();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
        }
        arrived.notify_one();
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    for (int w = 0; w < jobs; ++w) threads.emplace_back(work, w + 1);

    int done = 0;
    Status status;  // the first failure, which ends the run
    bool failed = false;
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0 || !outcomes.empty()) {
        // Woken by an outcome, or now and then to see whether the user asked
        // the run to stop.
        arrived.wait_for(lock, std::chrono::milliseconds(100), [&] { return !outcomes.empty() || running == 0; });
        if (settings.stopRequested && settings.stopRequested()) {
            summary.interrupted = true;
            stop = true;
        }
        // All that arrived, counted outside the lock.
        std::deque<Outcome> arrivedNow;
        arrivedNow.swap(outcomes);
        lock.unlock();
        for (const Outcome& outcome : arrivedNow) {
            if (failed) break;
            status = count(outcome, settings, summary.tally, done);
            if (!status) {
                failed = true;
                stop = true;
            }
        }
        lock.lock();
    }
    lock.unlock();
    for (std::thread& thread : threads) thread.join();
    if (!failed && !summary.interrupted && done < settings.count)
        return fail("the workers stopped after " + std::to_string(done) + " characters");
    return status;
}

// Puts the run's files on disk in one go: the folder's whole file system.
bool syncFolder(const std::string& dir) {
    const store::UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::syncfs(fd.get()) == 0;
}

}  // namespace

Result<RunSummary> runBatch(const RunSettings& settings) {
    const auto start = std::chrono::steady_clock::now();

    // A session of the run's own: a plain store in memory, so the program's
    // own chardata.rsd is never opened and no character goes through SQL,
    // and the run's rules. Each worker thread builds its own.
    const std::string& rulesFile = settings.rulesFile;
    store::Session own(std::make_unique<store::PlainStore>(), rulesFile);
    CareerMaker maker(own);
    std::vector<std::string>& reports = own.plain().failures.reports;

    // Without the rules nothing can be generated: say so once rather than
    // failing every lookup of every character.
    if (!rules::allSkills(own) || !reports.empty()) {
        std::string message = "cannot read the rules database \"" + rulesFile + "\"";
        if (!reports.empty()) message += ": " + reports.front();
        return fail(message);
    }

    sweepRunLeftovers(settings.outDir);
    RunSummary summary;
    Status status;
    const int jobs = std::max(1, std::min(settings.jobs, settings.count));
    const std::string suffix = partSuffix();
    if (jobs == 1) {
        int done = 0;
        for (int index = 1; index <= settings.count; ++index) {
            if (settings.stopRequested && settings.stopRequested()) {
                summary.interrupted = true;
                break;
            }
            status = count(makeCharacter(maker, settings, suffix, index), settings, summary.tally, done);
            if (!status) break;
        }
    } else {
        status = runWorkers(settings, rulesFile, suffix, jobs, summary);
    }
    // Durable once, for all the files the run wrote (also when it stopped
    // early: what is under a final name is complete and should stay).
    if (summary.tally.made > 0 && !syncFolder(settings.outDir) && status)
        status = fail("the files in \"" + settings.outDir + "\" could not be written to disk: " + std::strerror(errno));

    summary.tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!status) return fail(status.error());
    return summary;
}

}  // namespace zv::batch
