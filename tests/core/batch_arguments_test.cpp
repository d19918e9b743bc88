// The batch generator's command line: what it refuses (as a table), what it
// accepts, the output folder check, and the real program's exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "batch/batch_program.hpp"
#include "core/version.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv::batch;
namespace fs = std::filesystem;

namespace {

// Each test gets the fixture's `folder`; out() names a folder below it that nothing creates
// beforehand, so a refused case can be checked for having left no folder behind.
class BatchArguments : public zv::test::CoreFixture {
protected:
    std::string out() const { return (folder / "out").string(); }
};

// Every case must be refused, and its error must contain the case's text as a substring, so a case
// can match on a fragment such as "whole number" without the full wording.
TEST_F(BatchArguments, BadArgumentsAreRefusedWithAMessageNamingTheProblem) {
    // A regular file gives the cases that point --out at a file, or at a path below one, something
    // that exists but is not a folder.
    std::ofstream(folder / "a-file") << "x";
    const std::string file = (folder / "a-file").string();
    const std::string dir = out();
    struct Case {
        std::vector<std::string> args;
        std::string message;  // a part of the message
    };
    // Values past a limit are refused for the limit rather than for their spelling:
    // "99999999999999999999" gives "at most" and "--count=-3" gives "at least 1". The seed
    // 18446744073709551616 is 2^64, one more than the largest 64-bit unsigned value. "/proc/self"
    // exists but cannot be written in. Format names must match exactly, with no empty item,
    // leading space or repeated name.
    const std::vector<Case> cases = {
        {{}, "--count is missing"},
        {{"--out", dir}, "--count is missing"},
        {{"--count", "3"}, "--out is missing"},
        {{"--count"}, "--count needs a value"},
        {{"--count", "abc", "--out", dir}, "--count needs a whole number, not \"abc\""},
        {{"--count", "", "--out", dir}, "--count needs a whole number"},
        {{"--count", "12abc", "--out", dir}, "whole number"},
        {{"--count", "1e3", "--out", dir}, "whole number"},
        {{"--count", "+5", "--out", dir}, "whole number"},
        {{"--count", " 5", "--out", dir}, "whole number"},
        {{"--count", "0", "--out", dir}, "--count must be at least 1, not 0"},
        {{"--count", "-3", "--out", dir}, "--count must be at least 1, not -3"},
        {{"--count=-3", "--out", dir}, "at least 1"},
        {{"--count", "1000001", "--out", dir}, "--count must be at most 1000000"},
        {{"--count", "99999999999999999999", "--out", dir}, "at most"},
        {{"--count", "2", "--count", "3", "--out", dir}, "--count is given twice"},
        {{"--count", "2", "--out"}, "--out needs a value"},
        {{"--count", "2", "--out", ""}, "--out needs a folder"},
        {{"--count", "2", "--out", file}, "is not a folder"},
        {{"--count", "2", "--out", file + "/below"}, "cannot create the folder"},
        {{"--count", "2", "--out", "/proc/self"}, "cannot write in the folder"},
        {{"--count", "2", "--out", "/proc/zelvars-batch-test/deeper"}, "cannot create the folder"},
        {{"--count", "2", "--out", dir, "--seed", "-1"}, "--seed needs a whole number"},
        {{"--count", "2", "--out", dir, "--seed", "x1"}, "--seed needs a whole number"},
        {{"--count", "2", "--out", dir, "--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--count", "2", "--out", dir, "--date"}, "--date needs a value"},
        {{"--count", "2", "--out", dir, "--date", ""}, "--date needs a text"},
        {{"--count", "2", "--out", dir, "--jobs", "0"}, "--jobs needs a whole number from 1 to 256, not \"0\""},
        {{"--count", "2", "--out", dir, "--jobs", "257"}, "--jobs needs a whole number from 1"},
        {{"--count", "2", "--out", dir, "--jobs", "two"}, "--jobs needs a whole number from 1"},
        {{"--count", "2", "--out", dir, "--jobs", "2", "--jobs", "2"}, "--jobs is given twice"},
        {{"--count", "2", "--out", dir, "--colour"}, "unknown option \"--colour\""},
        {{"--count", "2", "--out", dir, "-v"}, "unknown option \"-v\""},
        {{"--count", "2", "--out", dir, "--pdf=yes"}, "unknown option \"--pdf=yes\""},
        {{"--count", "2", "--out", dir, "extra"}, "unexpected argument \"extra\""},
        {{"--count", "2", "--out", dir, "--format"}, "--format needs a value"},
        {{"--count", "2", "--out", dir, "--format", ""}, "--format takes vcr3, json and txt"},
        {{"--count", "2", "--out", dir, "--format", "pdf"}, "not \"pdf\""},
        {{"--count", "2", "--out", dir, "--format", "JSON"}, "not \"JSON\""},
        {{"--count", "2", "--out", dir, "--format", "json,"}, "not \"json,\""},
        {{"--count", "2", "--out", dir, "--format", "vcr3,,txt"}, "--format takes"},
        {{"--count", "2", "--out", dir, "--format", " json"}, "--format takes"},
        {{"--count", "2", "--out", dir, "--format", "txt,json,txt"}, "--format names txt twice"},
        {{"--count", "2", "--out", dir, "--format", "txt", "--format=json"}, "--format is given twice"},
    };
    // `shown` puts brackets around each argument, so an empty or space-led argument can be seen in
    // a failure message.
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "] ";
        const ParsedArguments parsed = checkArguments(c.args);
        // ASSERT stops the test at the first case that is accepted, before error() is read from a
        // result that holds no error.
        ASSERT_FALSE(parsed.ok()) << shown;
        EXPECT_NE(parsed.error().find(c.message), std::string::npos) << shown << "gave: " << parsed.error();
        // An argument error leaves nothing behind, not even the folder.
        EXPECT_FALSE(fs::exists(dir)) << shown;
    }
}

TEST_F(BatchArguments, SoundArgumentsAreReadInEitherSpelling) {
    // 18446744073709551615 is the largest 64-bit unsigned value, and the seed must come back
    // whole.
    const ParsedArguments spaced = checkArguments(
        {"--count", "25", "--out", out(), "--seed", "18446744073709551615", "--date", "3/4/26", "--pdf"});
    ASSERT_TRUE(spaced.ok()) << spaced.error();
    EXPECT_EQ(spaced->count, 25);
    EXPECT_EQ(spaced->outDir, out());
    EXPECT_EQ(spaced->seed, 18446744073709551615ull);
    EXPECT_EQ(spaced->date, "3/4/26");
    EXPECT_TRUE(spaced->pdf);

    // The "--name=value" spelling, with the options in the other order; 1000000 is the largest
    // count accepted.
    const ParsedArguments joined = checkArguments({"--out=" + out(), "--count=1000000"});
    ASSERT_TRUE(joined.ok()) << joined.error();
    EXPECT_EQ(joined->count, 1000000);
    // Options not given stay unset rather than taking a value.
    EXPECT_FALSE(joined->seed);
    EXPECT_FALSE(joined->date);
    EXPECT_FALSE(joined->pdf);

    // OutputFormats lists vcr3, json and txt in that order, whatever order --format names them in.
    EXPECT_EQ(joined->formats, (OutputFormats{true, false, false})) << "the character file alone by default";

    const struct {
        const char* text;
        OutputFormats formats;
    } formats[] = {
        {"vcr3,json,txt", {true, true, true}},
        {"txt,vcr3", {true, false, true}},
        {"json", {false, true, false}},
        {"txt", {false, false, true}},
    };
    // Each spelling gets a fresh count and folder, so only --format differs between the parses.
    for (const auto& f : formats) {
        const ParsedArguments parsed = checkArguments({"--count", "1", "--out", out(), "--format", f.text});
        ASSERT_TRUE(parsed.ok()) << f.text << ": " << parsed.error();
        EXPECT_EQ(parsed->formats, f.formats) << f.text;
    }

    // Arguments are read in order: a bad --count before --help is reported. After --help, neither
    // the bad --count nor the missing --out is reported.
    EXPECT_TRUE(checkArguments({"--count", "x", "--help"}).ok() == false) << "an error before --help stands";
    EXPECT_TRUE(checkArguments({"--help", "--count", "x"})->help);
}

// The first call creates a, b and c together. The second finds c already there and accepts it.
TEST_F(BatchArguments, TheOutputFolderIsMadeWithItsParentsOrUsedAsItIs) {
    const fs::path nested = folder / "a" / "b" / "c";
    ASSERT_TRUE(checkArguments({"--count", "1", "--out", nested.string()}).ok());
    EXPECT_TRUE(fs::is_directory(nested));
    // Being empty shows that whatever the write check put in the folder was removed again.
    EXPECT_TRUE(fs::is_empty(nested)) << "the write probe is gone again";
    EXPECT_TRUE(checkArguments({"--count", "1", "--out", nested.string()}).ok()) << "an existing folder is fine";
}

// The width is the count's number of digits, but at least four. A count of 10000 has five digits,
// so index 7 becomes "00007". A count of 1000000 has seven, so 123456 becomes "0123456".
TEST(BatchFileNames, NumbersHaveAsManyDigitsAsTheCountNeedsAndAtLeastFour) {
    struct Case {
        int index, count;
        const char* stem;
    };
    for (const Case& c :
         {Case{1, 1, "character-0001"}, Case{20, 20, "character-0020"}, Case{9999, 9999, "character-9999"},
          Case{7, 10000, "character-00007"}, Case{123456, 1000000, "character-0123456"}})
        EXPECT_EQ(characterStem(c.index, c.count), c.stem) << c.index << " of " << c.count;
}

// The program itself: status 2, the message and the usage on standard error,
// nothing on standard output and no folder made.
TEST_F(BatchArguments, TheProgramExitsWithStatusTwoAndWritesNothing) {
    const fs::path missing = folder / "never-made";
    const fs::path err = folder / "stderr.txt", outText = folder / "stdout.txt";
    // Every path is put in single quotes for the shell. Standard output and standard error each go
    // to their own file, so both can be checked apart.
    const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' --count 0 --out '" + missing.string() +
                                "' >'" + outText.string() + "' 2>'" + err.string() + "'";
    // std::system returns a wait status, not the exit code, so WIFEXITED and WEXITSTATUS are
    // needed to read status 2 from it.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // The program must reject --count 0 without creating the --out folder.
    EXPECT_FALSE(fs::exists(missing));
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("--count must be at least 1"), std::string::npos) << text;
    EXPECT_NE(text.find("usage: zelvars-batch --count N --out DIR"), std::string::npos) << text;
    // The shell creates the redirected file even when nothing is written, so the file exists and
    // has size zero.
    EXPECT_EQ(fs::file_size(outText), 0u);
}

// --version prints the version the build set, and nothing else.
TEST_F(BatchArguments, TheProgramPrintsItsVersion) {
    const fs::path outText = folder / "stdout.txt";
    // Only standard output is redirected. Standard error is left alone, since the check is on what
    // --version prints.
    const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' --version >'" + outText.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(outText);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The whole output must match, with exactly one newline. The rfind at position 0 that follows
    // checks that kVersion begins with the build's major and minor numbers and a dot.
    EXPECT_EQ(text, std::string("zelvars-batch ") + zv::kVersion + "\n");
    // The About box shows the version's first two numbers.
    EXPECT_EQ(std::string(zv::kVersion)
                  .rfind(std::to_string(ZELVARS_VERSION_MAJOR) + "." + std::to_string(ZELVARS_VERSION_MINOR) + ".", 0),
              0u)
        << zv::kVersion;
}

}  // namespace
