// The run loop: a session of its own on a plain store in memory, one character after another (or several
// worker processes, each taking every N-th character), each saved by the
// program's own file writer, and the count of how they ended.
#include "batch/batch_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <charconv>
#include <filesystem>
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

// A session of the run's own: a plain store in memory, so the program's own
// chardata.rsd is never opened and no character goes through SQL, and the
// run's rules. Bound to the thread that builds it for as long as it lives;
// the workers inherit it.
class RunSession {
public:
    explicit RunSession(const std::string& rulesFile)
        : session_(std::make_unique<store::PlainStore>(), rulesFile), scope_(session_) {}
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

private:
    Session session_;
    SessionScope scope_;
};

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

// A new file of the run: written under a temporary name beside it and renamed
// into place once complete, so no file under a final name is ever partial.
// Not synced here: the run syncs the folder once at its end.
Status writeRunFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part-" + std::to_string(::getpid());
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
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

Outcome makeCharacter(CareerMaker& maker, const RunSettings& settings, int index) {
    Outcome outcome;
    outcome.index = index;
    const std::string stem = (std::filesystem::path(settings.outDir) / characterStem(index, settings.count)).string();
    const std::string file = firstFileOf(stem, settings.formats);

    static const std::vector<int> kNoDice;
    outcome.end =
        maker.make(settings.seed, static_cast<std::uint64_t>(index), index == 1 ? settings.firstDice : kNoDice);
    outcome.firstDiceUsed = static_cast<long long>(maker.listedDiceUsed());
    std::vector<std::string>& reports = plainFailures().reports;
    if (g_stopQueries) {
        // Stopped mid-career (its lookups were cut short): not written.
        reports.clear();
        outcome.interrupted = true;
        return outcome;
    }
    if (outcome.end == CareerEnd::Stuck) {
        outcome.failure = "character " + std::to_string(index) + " got stuck on page " +
                          std::to_string(pageIndex(maker.wizard().page())) + "; " + file + " was not written";
        return outcome;
    }
    if (const Status written = writeFormats(stem, settings.formats, settings.date, writeRunFile); !written) {
        outcome.failure = written.error();
        return outcome;
    }
    if (settings.extra) {
        const std::string extraFile = stem + settings.extra->suffix;
        const Status written = settings.extra->write(extraFile);
        if (!written) {
            outcome.failure = written.error().empty() ? "Could not write \"" + extraFile + "\"." : written.error();
            return outcome;
        }
    }
    if (outcome.end == CareerEnd::Completed) outcome.cash = Module1::GetInt(key::kCash);
    if (outcome.end != CareerEnd::FailedDraft) outcome.term = Module1::GetInt(key::kTerm);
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

// --- workers: an outcome travels through a pipe as a few numbers and texts.

void putNumber(std::string& out, long long value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
void putText(std::string& out, const std::string& text) {
    putNumber(out, static_cast<long long>(text.size()));
    out += text;
}

std::string encode(const Outcome& o) {
    std::string out;
    putNumber(out, 0);  // the length, filled in below
    putNumber(out, o.index);
    putNumber(out, static_cast<long long>(o.end));
    putNumber(out, o.cash);
    putNumber(out, o.term);
    putNumber(out, o.firstDiceUsed);
    putText(out, o.failure);
    putNumber(out, o.interrupted ? 1 : 0);
    putNumber(out, static_cast<long long>(o.reports.size()));
    for (const std::string& report : o.reports) putText(out, report);
    const long long length = static_cast<long long>(out.size());
    std::memcpy(out.data(), &length, sizeof length);
    return out;
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    long long number() {
        long long value = 0;
        if (at_ + sizeof value <= bytes_.size()) std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text() {
        const auto size = static_cast<size_t>(number());
        std::string value = at_ <= bytes_.size() ? bytes_.substr(at_, size) : std::string();
        at_ += size;
        return value;
    }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

Outcome decode(const std::string& record) {
    Reader in(record);
    in.number();  // length
    Outcome o;
    o.index = static_cast<int>(in.number());
    o.end = static_cast<CareerEnd>(in.number());
    o.cash = in.number();
    o.term = in.number();
    o.firstDiceUsed = in.number();
    o.failure = in.text();
    o.interrupted = in.number() != 0;
    const long long reports = in.number();
    for (long long i = 0; i < reports; ++i) o.reports.push_back(in.text());
    return o;
}

volatile std::sig_atomic_t g_workerStop = 0;
extern "C" void stopWorker(int) {
    g_workerStop = 1;
    g_stopQueries = 1;
}

// A worker's life: characters first, first + step, ... each sent to the run
// as it is done; it ends at the first failure or when asked to stop (by the
// run, or by Ctrl+C, which reaches the whole process group), always after
// finishing the character in hand.
[[noreturn]] void workerMain(CareerMaker& maker, const RunSettings& settings, int first, int step, UniqueFd fd) {
    g_workerStop = 0;
    struct sigaction action {};
    action.sa_handler = stopWorker;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    for (int index = first; index <= settings.count; index += step) {
        if (g_workerStop || (settings.stopRequested && settings.stopRequested())) break;
        const Outcome outcome = makeCharacter(maker, settings, index);
        if (!writeAll(fd.get(), encode(outcome)) || !outcome.failure.empty()) break;
    }
    fd.reset();  // _exit runs no destructors
    ::_exit(0);  // nothing of the parent's to tidy up: no destructors, no exit handlers
}

struct Worker {
    pid_t pid = -1;
    UniqueFd fd;  // the read end of its pipe, until it has finished
    std::string buffer;
};

// Runs `jobs` forked workers and gathers their outcomes. The workers share
// the terminal's Ctrl+C; a stop asked of this process alone is passed on.
Status runWorkers(CareerMaker& maker, const RunSettings& settings, int jobs, RunSummary& summary) {
    std::vector<Worker> workers;
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) break;
        UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
        const pid_t pid = ::fork();
        if (pid == 0) {
            readEnd.reset();
            for (Worker& other : workers) other.fd.reset();
            workerMain(maker, settings, w + 1, jobs, std::move(writeEnd));
        }
        writeEnd.reset();
        if (pid < 0) break;
        workers.push_back({pid, std::move(readEnd), {}});
    }
    if (workers.empty()) return fail(std::string("cannot start a worker: ") + std::strerror(errno));

    int done = 0;
    Status status;  // the first failure, which ends the run
    bool failed = false, stopSent = false;
    auto stopAll = [&] {
        if (stopSent) return;
        stopSent = true;
        for (const Worker& worker : workers)
            if (worker.pid > 0) ::kill(worker.pid, SIGTERM);
    };
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        std::vector<Worker*> polled;
        for (Worker& worker : workers)
            if (worker.fd) {
                polls.push_back({worker.fd.get(), POLLIN, 0});
                polled.push_back(&worker);
            }
        const int ready = ::poll(polls.data(), polls.size(), 100);
        if (settings.stopRequested && settings.stopRequested()) {
            summary.interrupted = true;
            stopAll();
        }
        if (ready <= 0) continue;
        for (size_t i = 0; i < polls.size(); ++i) {
            if (polls[i].revents == 0) continue;
            Worker& worker = *polled[i];
            char chunk[65536];
            const ssize_t n = ::read(worker.fd.get(), chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {  // the worker has finished (or died)
                worker.fd.reset();
                --open;
                continue;
            }
            worker.buffer.append(chunk, static_cast<size_t>(n));
            while (worker.buffer.size() >= sizeof(long long)) {
                long long length = 0;
                std::memcpy(&length, worker.buffer.data(), sizeof length);
                if (worker.buffer.size() < static_cast<size_t>(length)) break;
                const Outcome outcome = decode(worker.buffer.substr(0, static_cast<size_t>(length)));
                worker.buffer.erase(0, static_cast<size_t>(length));
                if (failed) continue;
                status = count(outcome, settings, summary.tally, done);
                if (!status) {
                    failed = true;
                    stopAll();
                }
            }
        }
    }
    for (Worker& worker : workers) {
        int ended = 0;
        while (::waitpid(worker.pid, &ended, 0) < 0 && errno == EINTR) {}
        if (!failed && !summary.interrupted && (!WIFEXITED(ended) || WEXITSTATUS(ended) != 0)) {
            failed = true;
            status = fail("a worker process ended abnormally");
        }
    }
    if (!failed && !summary.interrupted && done < settings.count)
        return fail("the workers stopped after " + std::to_string(done) + " characters");
    return status;
}

// Puts the run's files on disk in one go: the folder's whole file system.
bool syncFolder(const std::string& dir) {
    const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::syncfs(fd.get()) == 0;
}

}  // namespace

Result<RunSummary> runBatch(const RunSettings& settings) {
    const auto start = std::chrono::steady_clock::now();

    // The rules of the session that asks for the run; the run's own session
    // plays by the same file.
    const std::string rulesFile = session().rulesFile();
    RunSession own(rulesFile);
    CareerMaker maker;
    std::vector<std::string>& reports = plainFailures().reports;

    // Without the rules nothing can be generated: say so once rather than
    // failing every lookup of every character.
    if (!rules::allSkills() || !reports.empty()) {
        std::string message = "cannot read the rules database \"" + rulesFile + "\"";
        if (!reports.empty()) message += ": " + reports.front();
        return fail(message);
    }

    sweepRunLeftovers(settings.outDir);
    RunSummary summary;
    Status status;
    const int jobs = std::max(1, std::min(settings.jobs, settings.count));
    if (jobs == 1) {
        int done = 0;
        for (int index = 1; index <= settings.count; ++index) {
            if (settings.stopRequested && settings.stopRequested()) {
                summary.interrupted = true;
                break;
            }
            status = count(makeCharacter(maker, settings, index), settings, summary.tally, done);
            if (!status) break;
        }
    } else {
        status = runWorkers(maker, settings, jobs, summary);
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
