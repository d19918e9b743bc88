// Another rules database for the batch generator: unusable files are refused
// before anything is written, and the rules file really drives the careers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "batch/batch_run.hpp"
#include "batch/rules_check.hpp"
#include "charfile/character_reader.hpp"
#include "rules/rules_tables.hpp"
#include "store/resource_files.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;
using namespace zv::batch;
using namespace zv::test::batch;
namespace fs = std::filesystem;

namespace {

class BatchRulesFile : public zv::test::CoreFixture {
protected:
    // A copy of the shipped rules with `sql` run on it.
    fs::path editedRules(const std::string& name, const std::string& sql) {
        const fs::path file = folder / name;
        fs::copy_file(rulesPath, file);
        if (!sql.empty()) execOn(file, sql);
        return file;
    }
    struct Ran {
        int status = -1;
        std::string out, err;
    };
    Ran runProgram(const std::string& arguments) {
        const fs::path err = folder / "stderr.txt", out = folder / "stdout.txt";
        const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Ran ran;
        if (WIFEXITED(status)) ran.status = WEXITSTATUS(status);
        ran.out = readBytes(out);
        ran.err = readBytes(err);
        return ran;
    }
};

TEST_F(BatchRulesFile, AnUnusableRulesFileExitsTwoWithOneLineAndWritesNothing) {
    const fs::path text = folder / "notes.txt";
    std::ofstream(text) << "SurvivalRoll, but not a database\n";
    const fs::path empty = folder / "empty.rsd";
    std::ofstream(empty).flush();
    fs::create_directories(folder / "a-folder.rsd");
    struct Case {
        fs::path file;
        const char* message;
    };
    const Case cases[] = {
        {folder / "missing.rsd", ": no such file"},
        {folder / "a-folder.rsd", ": is a folder, not a rules database"},
        {text, ": not a rules database (file is not a database)"},
        // SQLite opens a 0-byte file as an empty database: no tables at all.
        {empty, ": no table Skills"},
        {editedRules("no-cash.rsd", "DROP TABLE Cash;"), ": no table Cash"},
        {editedRules("no-roll.rsd", "ALTER TABLE SurvivalRoll DROP COLUMN Roll;"),
         ": table SurvivalRoll has no column Roll"},
        {editedRules("renamed.rsd", "ALTER TABLE Guns RENAME COLUMN Description TO Notes;"),
         ": table Guns has no column Description"},
    };
    for (const Case& c : cases) {
        const fs::path out = folder / "never-made";
        const fs::path report = folder / "report.html";
        const Ran ran = runProgram("--count 3 --seed 1 --out '" + out.string() + "' --rules '" + c.file.string() +
                                   "' --report '" + report.string() + "'");
        const std::string line = "zelvars-batch: --rules \"" + c.file.string() + "\"" + c.message + "\n";
        EXPECT_EQ(ran.status, 2) << c.file;
        EXPECT_EQ(ran.err, line);
        EXPECT_EQ(ran.out, "");
        EXPECT_FALSE(fs::exists(out)) << c.file;
        EXPECT_FALSE(fs::exists(report)) << c.file;
    }
    EXPECT_TRUE(checkRulesFile(rulesPath.string()).ok()) << "the shipped rules pass";
    EXPECT_TRUE(checkRulesFile(
                    editedRules("more.rsd", "ALTER TABLE Cash ADD COLUMN Note TEXT; CREATE TABLE Extra (x);").string())
                    .ok())
        << "added tables and columns do no harm";
}

// With no survivable roll, whoever enters the service dies in the first
// year of duty; those the draft turns away never roll for survival.
TEST_F(BatchRulesFile, RulesWhereNoSurvivalRollSucceedsKillEveryoneInTheFirstTerm) {
    const fs::path deadly = editedRules("deadly.rsd", "UPDATE SurvivalRoll SET Roll = 99;");
    const std::string shippedBytes = readBytes(rulesPath);
    Module1::staticdbFile = deadly.string();
    rules::disconnect();

    const fs::path out = folder / "out";
    fs::create_directories(out);
    RunSettings settings;
    settings.count = 40;
    settings.outDir = out.string();
    settings.seed = 5;
    settings.date = "1/2/26";
    const auto result = runBatch(settings);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->tally.completed, 0);
    EXPECT_EQ(result->tally.died + result->tally.failedDraft, 40);
    EXPECT_GT(result->tally.died, 20);

    int died = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        const auto read = charfile::readCharacterFile(entry.path().string());
        ASSERT_TRUE(read.ok()) << read.error();
        const std::string& log = read.value().logText;
        if (log.find("\nCharacter suffered death\n") == std::string::npos) {
            EXPECT_NE(log.find("Failed enlistment attempt"), std::string::npos) << entry.path();
            continue;
        }
        ++died;
        EXPECT_EQ(read.value().terms, "1") << entry.path();
        EXPECT_EQ(log.find("Character injured"), std::string::npos) << "no roll even reaches the target";
    }
    EXPECT_EQ(died, result->tally.died);
    EXPECT_EQ(readBytes(rulesPath), shippedBytes) << "the shipped rules file is left as it was";
}

}  // namespace
