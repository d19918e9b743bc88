// Several workers make the same files as one; a run that is interrupted or
// cannot write leaves no file under a final name that is not complete.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <sstream>
#include <thread>

#include "batch/batch_program.hpp"
#include "batch/batch_run.hpp"
#include "store/sqlite_handle.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv::batch;
using zv::test::batch::readBytes;
namespace fs = std::filesystem;

namespace {

constexpr const char* kDate = "3/1/27";

class BatchWorkers : public zv::test::CoreFixture {
protected:
    RunSettings settings(const std::string& sub, int count, int jobs) {
        fs::create_directories(folder / sub);
        RunSettings s;
        s.count = count;
        s.outDir = (folder / sub).string();
        s.seed = 11;
        s.rulesFile = rulesPath.string();
        s.date = kDate;
        s.jobs = jobs;
        return s;
    }
    std::vector<std::string> names(const std::string& sub) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder / sub)) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }
    // Every file of `sub` has a final name and the bytes of the same file of
    // the complete run in "whole".
    void expectOnlyCompleteFiles(const std::string& sub) {
        for (const std::string& name : names(sub)) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << name << " is left over";
            EXPECT_EQ(readBytes(folder / sub / name), readBytes(folder / "whole" / name)) << name;
        }
    }
};

TEST_F(BatchWorkers, AnyNumberOfWorkersWritesTheSameBytes) {
    const auto one = runBatch(settings("whole", 30, 1));
    ASSERT_TRUE(one.ok()) << one.error();
    for (const int jobs : {2, 3, 7}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const std::string sub = "jobs" + std::to_string(jobs);
        std::vector<int> progress;
        RunSettings s = settings(sub, 30, jobs);
        s.progress = [&](int done) { progress.push_back(done); };
        const auto run = runBatch(s);
        ASSERT_TRUE(run.ok()) << run.error();
        EXPECT_EQ(names(sub), names("whole"));
        expectOnlyCompleteFiles(sub);
        EXPECT_EQ(run->tally.made, one->tally.made);
        EXPECT_EQ(run->tally.completed, one->tally.completed);
        EXPECT_EQ(run->tally.died, one->tally.died);
        EXPECT_EQ(run->tally.cash, one->tally.cash);
        EXPECT_EQ(run->tally.termsServed, one->tally.termsServed);
        ASSERT_EQ(progress.size(), 30u) << "the bar moves once a character";
        EXPECT_EQ(progress.back(), 30);
    }
}

// Ctrl+C reaches the run and its workers; each finishes the character in
// hand, and the program says it was interrupted.
TEST_F(BatchWorkers, CtrlCLeavesOnlyCompleteFiles) {
    ASSERT_TRUE(runBatch(settings("whole", 40, 1)).ok());
    const pid_t run = getpid();
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const std::string sub = "stopped" + std::to_string(jobs);
        fs::create_directories(folder / sub);
        BatchOptions options{40, (folder / sub).string(), 11, kDate, false, false, jobs, {}, {}, {}, {}, {}, {}};
        int calls = 0;
        // After the third character (on whichever thread makes it) the
        // terminal's Ctrl+C arrives at the run. The signal may be handled on
        // another thread: wait until it has been, or on a busy machine the
        // workers could finish every character before the handler runs.
        // The extra output itself writes nothing.
        std::mutex extraMutex;
        ExtraOutput signal{".txt", [&](zv::store::Session&, const std::string&) {
                               const std::lock_guard<std::mutex> lock(extraMutex);
                               if (++calls == 3) {
                                   ::kill(run, SIGINT);
                                   while (zv::store::g_stopQueries == 0) std::this_thread::yield();
                               }
                               return zv::success();
                           }};
        std::ostringstream out, err;
        EXPECT_EQ(runProgram(options, signal, out, err, false), kExitInterrupted) << err.str();
        EXPECT_NE(err.str().find("interrupted after"), std::string::npos) << err.str();
        const auto written = names(sub);
        EXPECT_LT(written.size(), 40u);
        EXPECT_GE(written.size(), 3u);
        expectOnlyCompleteFiles(sub);
    }
}

// A file system that refuses to grow a file (the disk is full, a quota):
// the run stops, names the file, and no part of it is left.
TEST_F(BatchWorkers, AFailingWriteLeavesNoPartialFile) {
    ASSERT_TRUE(runBatch(settings("whole", 6, 1)).ok());
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const std::string sub = "full" + std::to_string(jobs);
        RunSettings s = settings(sub, 6, jobs);
        struct rlimit before {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        struct rlimit small = before;
        small.rlim_cur = 1000;  // less than any character file
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto run = runBatch(s);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(run.ok());
        EXPECT_NE(run.error().find("character-000"), std::string::npos) << run.error();
        EXPECT_NE(run.error().find("File too large"), std::string::npos) << run.error();
        EXPECT_TRUE(names(sub).empty()) << "no file, not even a temporary one";
    }
}

}  // namespace
