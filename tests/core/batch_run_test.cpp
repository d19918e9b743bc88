// The batch run: repeatable files, files that read back and agree with their
// own log, the window's store left alone, and what a failure mid-run does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/batch_program.hpp"
#include "batch/batch_run.hpp"
#include "charfile/character_reader.hpp"
#include "store/character_store.hpp"
#include "store/hex_digits.hpp"
#include "core/ports.hpp"
#include "store/resource_files.hpp"
#include "store/store_keys.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"
#include "tests/support/test_locale.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::batch;
using namespace zv::test::batch;
namespace fs = std::filesystem;

namespace {

// A fixed date, written as both the creation and the modification date, so repeated runs can give
// identical bytes.
constexpr const char* kDate = "2/14/26";

// Each test writes into its own subfolder of the fixture's folder and uses the shipped rules file.
class BatchRun : public zv::test::CoreFixture {
protected:
    RunSettings settings(const std::string& sub, int count, std::uint64_t seed) {
        const fs::path dir = folder / sub;
        fs::create_directories(dir);
        RunSettings s;
        s.count = count;
        s.outDir = dir.string();
        s.seed = seed;
        s.rulesFile = rulesPath.string();
        s.date = kDate;
        return s;
    }
    // The names are sorted because directory_iterator gives no set order, so the front of the list
    // is character-0001.
    std::vector<fs::path> files(const std::string& sub) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder / sub)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Runs a and b share seed and count; shorter shares the seed with a smaller count; other changes
// only the seed.
TEST_F(BatchRun, TheSameSeedAndDateGiveTheSameBytes) {
    ASSERT_TRUE(runBatch(settings("a", 12, 99)).ok());
    ASSERT_TRUE(runBatch(settings("b", 12, 99)).ok());
    ASSERT_TRUE(runBatch(settings("shorter", 5, 99)).ok());
    ASSERT_TRUE(runBatch(settings("other", 12, 100)).ok());

    const auto a = files("a");
    ASSERT_EQ(a.size(), 12u);
    // Files are numbered from 0001 with four digits.
    EXPECT_EQ(a.front().filename(), "character-0001.vcr3");
    EXPECT_EQ(a.back().filename(), "character-0012.vcr3");
    int differentFromOtherSeed = 0;
    for (const fs::path& file : a) {
        const std::string bytes = readBytes(file);
        EXPECT_EQ(bytes, readBytes(folder / "b" / file.filename())) << file.filename();
        // Only characters 1 to 5 exist in shorter, and each must match a's file of the same
        // number.
        if (fs::exists(folder / "shorter" / file.filename())) {
            EXPECT_EQ(bytes, readBytes(folder / "shorter" / file.filename()))
                << file.filename() << ": a character depends on the seed and its number, not the count";
        }
        if (bytes != readBytes(folder / "other" / file.filename())) ++differentFromOtherSeed;
    }
    EXPECT_EQ(files("shorter").size(), 5u);
    // More than 10 of the 12 must differ under another seed, leaving room for a rare coincidence.
    EXPECT_GT(differentFromOtherSeed, 10);
}

// Each file read by the program's own reader holds what its log says the
// character ended with: characteristics, age, terms, skills, possessions, cash.
TEST_F(BatchRun, EveryFileReadsBackAndAgreesWithItsLog) {
    const auto run = runBatch(settings("out", 40, 7));
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run->tally.made, 40);
    // Every character ends in exactly one of the three outcomes.
    EXPECT_EQ(run->tally.completed + run->tally.died + run->tally.failedDraft, 40);
    EXPECT_EQ(run->tally.databaseErrors, 0);

    long long cash = 0;
    for (const fs::path& file : files("out")) {
        SCOPED_TRACE(file.filename().string());
        const auto read = charfile::readCharacterFile(file.string());
        ASSERT_TRUE(read.ok()) << read.error();
        const charfile::CharacterFile& c = read.value();
        EXPECT_EQ(c.creationDate, kDate);
        EXPECT_EQ(c.modificationDate, kDate);
        // "Given Family", both from the rules' Names table.
        EXPECT_EQ(std::count(c.name.begin(), c.name.end(), ' '), 1) << c.name;

        // replayLog rebuilds the end state from the log lines, and the file's fields are compared
        // against it.
        const LogReplay log = replayLog(splitLines(c.logText));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.digits[i], Module1::Hx(log.characteristics[i])) << "characteristic " << i;
        EXPECT_EQ(c.age, std::to_string(log.age));
        EXPECT_EQ(c.terms, std::to_string(log.term));
        EXPECT_EQ(c.cash, std::to_string(log.cash));
        cash += log.cash;

        // Maps keyed by name make the comparison ignore the order in the file.
        std::map<std::string, int> skills, possessions;
        for (const auto& s : c.skills) skills[s.name] = std::stoi(s.number);
        for (const auto& p : c.possessions) possessions[p.name] = std::stoi(p.number);
        EXPECT_EQ(skills, log.skills);
        EXPECT_EQ(possessions, log.possessions);
    }
    // The sum of the cash in the logs equals the run's cash tally.
    EXPECT_EQ(cash, run->tally.cash);
}

TEST_F(BatchRun, TheWindowsStoreIsNeverTouched) {
    // Values saved in the window's store must still read back after the run.
    Module1::SaveInt(session, key::kStrength, 11);
    Module1::AddSkill(session, "Pilot");
    reconnect();
    const std::string before = readBytes(storePath);

    ASSERT_TRUE(runBatch(settings("out", 5, 1)).ok());

    // The run rebinds Module1::chardbFile to the window's store when it ends.
    EXPECT_EQ(Module1::chardbFile, storePath.string()) << "the store is bound back";
    reconnect();
    EXPECT_EQ(readBytes(storePath), before);
    EXPECT_EQ(Module1::GetInt(session, key::kStrength), 11);
    EXPECT_EQ(Module1::GetSkills(session), std::vector<std::string>{"Pilot-1"});
}

// Leftover names that match the run's own patterns and carry a dead process id are removed.
// Everything else stays.
TEST_F(BatchRun, LeftoversOfKilledRunsAreSweptAndALiveRunsAreKept) {
    RunSettings s = settings("swept", 1, 5);
    // A process that has ended: its id names nobody now.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    const std::string deadId = std::to_string(dead), liveId = std::to_string(getppid());
    const fs::path dir = s.outDir;
    // These are swept: part files for character-<digits>.<pdf or json> and the probe file, all
    // with the dead id. The digit count need not be four.
    const std::vector<std::string> swept{"character-0007.pdf.part-" + deadId, "character-12.json.part-" + deadId,
                                         ".zelvars-batch-probe-" + deadId};
    // Only the run's own names: a user's "….part-<n>" is theirs, whatever n.
    const std::vector<std::string> kept{"character-0008.vcr3.part-" + liveId,
                                        "notes.part-x" + deadId,
                                        ".part-" + deadId,
                                        "mine.txt",
                                        "thesis.odt.part-" + deadId,
                                        "photos.tar.part-4000000",
                                        "character-0009.odt.part-" + deadId,
                                        "character-.vcr3.part-" + deadId,
                                        "character-0010.vcr3.part-" + deadId + "x"};
    for (const auto& name : swept) std::ofstream(dir / name) << "half";
    for (const auto& name : kept) std::ofstream(dir / name) << "keep";

    ASSERT_TRUE(runBatch(s).ok());
    for (const auto& name : swept) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    // Sweeping does not stop the run from writing its character.
    EXPECT_TRUE(fs::exists(dir / "character-0001.vcr3"));
}

TEST_F(BatchRun, AFileThatCannotBeWrittenEndsTheRunNamingIt) {
    RunSettings s = settings("out", 3, 1);
    // A folder at character-0002.vcr3's path makes that write fail, so character 1 is written and
    // character 3 is never reached.
    fs::create_directories(folder / "out" / "character-0002.vcr3");  // a folder where the file goes

    const auto run = runBatch(s);
    EXPECT_FALSE(run.ok());
    EXPECT_NE(run.error().find("character-0002.vcr3"), std::string::npos) << run.error();
    EXPECT_TRUE(fs::is_regular_file(folder / "out" / "character-0001.vcr3"));
    EXPECT_FALSE(fs::exists(folder / "out" / "character-0003.vcr3"));

    // The first file is the earlier run's: --replace clears it, the folder stays.
    BatchOptions options{3, s.outDir, 1, kDate, false, false, 1, {}, {}, {}, true, {}, {}};
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(options, std::nullopt, out, err, false), kExitFailure);
    EXPECT_NE(err.str().find("character-0002.vcr3"), std::string::npos) << err.str();
}

TEST_F(BatchRun, TheExtraOutputSeesEachCharacterAndItsFailureNamesTheFile) {
    RunSettings s = settings("out", 3, 5);
    std::vector<std::string> paths;
    // The callback gets each character's path with .pdf in place of .vcr3; cutting off 4
    // characters and adding .vcr3 gives that character's own file. It succeeds once and fails on
    // the second call.
    s.extra = ExtraOutput{".pdf", [&](Session& character, const std::string& path) {
                              paths.push_back(path);
                              // Called while the character is still in the store: its
                              // file is already written and agrees with it.
                              const auto read = charfile::readCharacterFile(path.substr(0, path.size() - 4) + ".vcr3");
                              EXPECT_TRUE(read.ok());
                              EXPECT_EQ(read.value().age, std::to_string(Module1::GetInt(character, key::kAge)));
                              return paths.size() < 2 ? success() : Status(fail(""));
                          }};
    const auto run = runBatch(s);
    EXPECT_FALSE(run.ok());
    // The error is built from the path alone; the callback's empty message does not appear.
    EXPECT_EQ(run.error(), "Could not write \"" + (folder / "out" / "character-0002.pdf").string() + "\".");
    // Two calls only: the run stops before the third character.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], (folder / "out" / "character-0001.pdf").string());
}

TEST_F(BatchRun, AStopRequestEndsTheRunBetweenCharacters) {
    RunSettings s = settings("out", 10, 5);
    int done = 0;
    // progress records how many characters are done. The stop is checked between characters, so
    // after the third the run ends ok but interrupted, with 3 files.
    s.progress = [&](int n) { done = n; };
    s.stopRequested = [&] { return done == 3; };
    const auto run = runBatch(s);
    EXPECT_TRUE(run.ok());
    EXPECT_TRUE(run->interrupted);
    EXPECT_EQ(run->tally.made, 3);
    EXPECT_EQ(files("out").size(), 3u);
}

TEST_F(BatchRun, TheProgramPrintsTheSeedAndTheSummary) {
    BatchOptions options{20, (folder / "out").string(), 42, kDate, false, false, 1, {}, {}, {}, {}, {}, {}};
    fs::create_directories(options.outDir);
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(options, std::nullopt, out, err, false), kExitOk);
    const std::vector<std::string> lines = splitLines(out.str());
    // The lines expected are the seed, the count made, the three outcomes, mean terms, mean cash
    // and the time taken.
    ASSERT_GE(lines.size(), 8u) << out.str();
    EXPECT_EQ(lines[0], "Seed: 42");
    EXPECT_EQ(lines[1], "Characters made:   20");
    for (const char* label :
         {"  completed:", "  died:", "  failed draft:", "Mean terms served:", "Mean cash:", "Time taken:"})
        EXPECT_NE(out.str().find(label), std::string::npos) << label;
    // Standard error here is a string stream, so no progress bar is drawn to it.
    EXPECT_EQ(err.str(), "") << "no progress bar when standard error is no terminal";
    EXPECT_EQ(files("out").size(), 20u);
}

TEST_F(BatchRun, DatabaseFailuresArePrintedCountedAndMakeTheStatusOne) {
    // Dropping the table breaks every cash roll, but each of the 30 characters is still written.
    // Each error goes to standard error with the character's file name and counts toward exit code
    // 1.
    execOn(rulesPath, "DROP TABLE Cash");  // every cash roll fails from now on
    BatchOptions options{30, (folder / "out").string(), 3, kDate, false, false, 1, {}, {}, {}, {}, {}, {}};
    fs::create_directories(options.outDir);
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(options, std::nullopt, out, err, false), kExitFailure);
    EXPECT_NE(err.str().find("character-00"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Database Error: 1"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("Database errors:"), std::string::npos) << out.str();
    EXPECT_EQ(files("out").size(), 30u) << "the run goes on";
    // These errors are reported by the batch program itself, not through the failure port.
    EXPECT_TRUE(failures().empty()) << "nothing went to the failure port's own report";
}

TEST_F(BatchRun, AMissingRulesDatabaseEndsTheRunBeforeAnyFile) {
    // The rules path points into a folder that does not exist, so the run ends before writing any
    // file and names that path.
    Module1::staticdbFile = (folder / "nowhere" / "staticdata.rsd").string();
    BatchOptions options{3, (folder / "out").string(), 3, kDate, false, false, 1, {}, {}, {}, {}, {}, {}};
    fs::create_directories(options.outDir);
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(options, std::nullopt, out, err, false), kExitFailure);
    EXPECT_NE(err.str().find(Module1::staticdbFile), std::string::npos) << err.str();
    EXPECT_TRUE(files("out").empty());
}

// Terms: 7 over the 3 who entered (2 completed plus 1 died), giving 2.33. Cash: 2,500,001 over the
// 2 who mustered out is 1,250,000.5, shown as Cr1,250,001. Time: 0.002 s over 4 characters is
// 0.500 ms. A zero error count prints no database line.
TEST(BatchSummary, MeansAreOverThoseTheyApplyTo) {
    RunTally tally;
    tally.made = 4;
    tally.completed = 2;
    tally.died = 1;
    tally.failedDraft = 1;
    tally.termsServed = 7;
    tally.cash = 2'500'001;
    tally.seconds = 0.002;
    const std::string text = summaryText(tally);
    EXPECT_NE(text.find("Mean terms served: 2.33 (of the 3 who entered the service)"), std::string::npos) << text;
    EXPECT_NE(text.find("Mean cash:         Cr1,250,001 (of the 2 who mustered out)"), std::string::npos) << text;
    EXPECT_NE(text.find("(0.500 ms a character)"), std::string::npos) << text;
    EXPECT_EQ(text.find("Database errors"), std::string::npos);

    // With nobody to average over, each mean is shown as a dash.
    const std::string none = summaryText(RunTally{});
    EXPECT_NE(none.find("Mean terms served: - (of the 0"), std::string::npos) << none;
    EXPECT_NE(none.find("Mean cash:         - (of the 0"), std::string::npos) << none;
}

// With --pdf the toolkit switches the process to the user's locale; the
// summary is for scripts too and keeps the point as its decimal mark.
TEST_F(BatchRun, TheSummaryWritesNumbersTheSameWayInAGermanLocale) {
    zv::test::ScopedLocale german("de_DE.UTF-8", folder);
    if (!german.active()) GTEST_SKIP() << "no German locale to test under: " << german.problem();
    // The test first confirms that the locale in force really does write a decimal comma.
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%.2f", 1.5);
    ASSERT_STREQ(decimal, "1,50") << "the locale in force should write a decimal comma";

    RunTally tally;
    tally.made = 4;
    tally.completed = 3;
    tally.termsServed = 7;
    tally.cash = 1'234'567;
    tally.seconds = 1.5;
    const std::string text = summaryText(tally);
    // 7 over 3 gives 2.33; 1,234,567 over 3 gives Cr411,522; 1.5 s over 4 gives 375.000 ms, all
    // with a decimal point.
    EXPECT_NE(text.find("Mean terms served: 2.33 (of the 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Mean cash:         Cr411,522 (of the 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Time taken:        1.50 s (375.000 ms a character)"), std::string::npos) << text;
}

}  // namespace
