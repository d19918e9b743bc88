// Another rules database for the batch generator: unusable files are refused
// before anything is written, and the rules file really drives the careers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "batch/batch_run.hpp"
#include "batch/rules_check.hpp"
#include "charfile/character_reader.hpp"
#include "rules/rules_tables.hpp"
#include "store/resource_files.hpp"
#include "store/sqlite_handle.hpp"
#include "store/unique_fd.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::batch;
using namespace zv::test::batch;
namespace fs = std::filesystem;

namespace {

// Each test here starts the batch program as a separate process through the shell, so it checks
// the exit status, standard output and standard error exactly as a user would see them. Other
// checks call checkRulesFile or the rules lookups directly, against the fixture's session.
class BatchRulesFile : public zv::test::CoreFixture {
protected:
    // A copy of the shipped rules with `sql` run on it.
    fs::path editedRules(const std::string& name, const std::string& sql) {
        // The copy is made from the shipped rulesPath, so the shipped file itself is never edited.
        // fs::copy_file with no options throws if the target already exists, so each name may be
        // used only once in a test. An empty `sql` gives a plain copy.
        const fs::path file = folder / name;
        fs::copy_file(rulesPath, file);
        if (!sql.empty()) execOn(file, sql);
        return file;
    }
    // `status` stays -1 when the child did not exit normally, for example when a signal killed it,
    // so a crash never matches an expected exit code of 0 or 2.
    struct Ran {
        int status = -1;
        std::string out, err;
    };
    Ran runProgram(const std::string& arguments) {
        const fs::path err = folder / "stderr.txt", out = folder / "stdout.txt";
        // Single quotes keep each path one shell word even if it has spaces. `arguments` is pasted
        // in as it stands, so callers quote their own paths inside it. Both redirections truncate
        // their files, so each Ran holds only its own run's output.
        const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Ran ran;
        // std::system returns a wait status, not the exit code; WEXITSTATUS is read only after
        // WIFEXITED confirms a normal exit.
        if (WIFEXITED(status)) ran.status = WEXITSTATUS(status);
        ran.out = readBytes(out);
        ran.err = readBytes(err);
        return ran;
    }
};

// Every case must give exit code 2, exactly one line on standard error of the form zelvars-batch:
// --rules "<path>"<message>, nothing on standard output, and neither the --out folder nor the
// --report file.
TEST_F(BatchRulesFile, AnUnusableRulesFileExitsTwoWithOneLineAndWritesNothing) {
    const fs::path text = folder / "notes.txt";
    std::ofstream(text) << "SurvivalRoll, but not a database\n";
    const fs::path empty = folder / "empty.rsd";
    // Flushing the freshly opened stream leaves a file of zero bytes.
    std::ofstream(empty).flush();
    // The folder carries the .rsd suffix, so the suffix alone does not get it accepted.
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
        // The same two paths serve every case. A folder or report left by any earlier case would
        // also fail every later case, so a single slip shows up throughout the loop.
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
    // These calls go to the check in-process rather than through the program.
    EXPECT_TRUE(checkRulesFile(rulesPath.string()).ok()) << "the shipped rules pass";
    // The check asks only that the tables and columns it needs are present. An extra column on
    // Cash and a whole extra table still pass.
    EXPECT_TRUE(checkRulesFile(
                    editedRules("more.rsd", "ALTER TABLE Cash ADD COLUMN Note TEXT; CREATE TABLE Extra (x);").string())
                    .ok())
        << "added tables and columns do no harm";
}

// Files a hostile or careless hand made: each is refused before the first
// character, naming the table, the row and the value, where a run would
// otherwise hang, never kill anyone, read text as 0 or wrap the cash.
TEST_F(BatchRulesFile, HostileRulesFilesAreRefusedNamingTableRowAndValue) {
    struct Case {
        const char* name;
        std::string sql;
        std::string message;
    };
    // Each message names the table, the rowid and the value, plus the range for that column: Roll
    // in SurvivalRoll and PromotionRoll runs 0 to 99, in SkillsRoll -1 to 99, in Material 1 to 6,
    // and Cash Benefit runs 0 to 10000000. The rebuilt PromotionRoll has rowids 1 and 2, so its
    // NULL is row 2. A real is printed with six decimals (4.500000). A 5000-byte text is quoted by
    // its first 40 bytes. The recursive view never ends, so it is refused for being a view before
    // any of its rows are read.
    const Case cases[] = {
        {"view.rsd",
         "DROP TABLE SurvivalRoll; CREATE VIEW SurvivalRoll AS WITH RECURSIVE r(Office, Assignment, Roll) AS "
         "(SELECT 'Survey', 'Base', 1 UNION ALL SELECT Office, Assignment, Roll + 1 FROM r) SELECT * FROM r;",
         ": SurvivalRoll is a view, not a table"},
        {"nobody-dies.rsd", "DELETE FROM SurvivalRoll;",
         ": table SurvivalRoll has no row for office Survey and duty War Mission"},
        {"one-duty-missing.rsd", "DELETE FROM SurvivalRoll WHERE Office = 'Operations' AND Assignment = 'Mission';",
         ": table SurvivalRoll has no row for office Operations and duty Mission"},
        {"null.rsd",
         "DROP TABLE PromotionRoll; CREATE TABLE PromotionRoll (Office, Assignment, Roll);"
         "INSERT INTO PromotionRoll VALUES ('Survey', 'Base', 7), ('Survey', 'Routine', NULL);",
         ": table PromotionRoll, row 2: Roll is NULL, not a whole number from 0 to 99"},
        {"text.rsd", "UPDATE SkillsRoll SET Roll = 'abc' WHERE rowid = 3;",
         ": table SkillsRoll, row 3: Roll is 'abc', not a whole number from -1 to 99"},
        {"fraction.rsd", "UPDATE SurvivalRoll SET Roll = 4.5 WHERE rowid = 2;",
         ": table SurvivalRoll, row 2: Roll is 4.500000, not a whole number from 0 to 99"},
        {"rich.rsd", "UPDATE Cash SET Benefit = 2147483647 WHERE Roll = 7;",
         ": table Cash, row 7: Benefit is 2147483647, not a whole number from 0 to 10000000"},
        {"negative.rsd", "UPDATE Cash SET Benefit = -5 WHERE Roll = 1;",
         ": table Cash, row 1: Benefit is -5, not a whole number from 0 to 10000000"},
        {"no-die.rsd", "UPDATE Material SET Roll = 9 WHERE Roll = 6;",
         ": table Material, row 6: Roll is 9, not a whole number from 1 to 6"},
        {"nameless.rsd", "UPDATE Skills SET Name = '' WHERE rowid = 5;", ": table Skills, row 5: Name is '', empty"},
        {"blob.rsd", "UPDATE Guns SET Gun = x'00ff' WHERE rowid = 1;",
         ": table Guns, row 1: Gun is a blob of 2 bytes, not a text"},
        {"huge.rsd", "UPDATE Blades SET Description = printf('%.5000c', 'x') WHERE rowid = 2;",
         ": table Blades, row 2: Description is '" + std::string(40, 'x') + "...', longer than 4096 bytes"},
        {"endless.rsd",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
         "INSERT INTO Blades SELECT 'Blade ' || i, 'x' FROM n;",
         ": table Blades has more than 10000 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names differ, so the copies never collide.
        const fs::path file = editedRules(c.name, c.sql);
        const fs::path out = folder / "never-made";
        // No --report is given here, so only the --out folder is checked for absence.
        const Ran ran = runProgram("--count 3 --seed 1 --out '" + out.string() + "' --rules '" + file.string() + "'");
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, "zelvars-batch: --rules \"" + file.string() + "\"" + c.message + "\n");
        EXPECT_FALSE(fs::exists(out));
    }
}

// A rules file in WAL mode: read exactly as the run reads it, so changes
// still in its -wal are refused rather than run stale, and checking a whole
// one leaves nothing beside it.
TEST_F(BatchRulesFile, AWalRulesFileWithChangesInItsWalIsRefusedAndNoneLeavesAShm) {
    // After execOn has closed its connection, the copy is in WAL mode with every change already
    // folded into the main file. The assert below confirms that no -wal is left.
    const fs::path whole = editedRules("whole.rsd", "PRAGMA journal_mode=WAL;");
    ASSERT_FALSE(fs::exists(whole.string() + "-wal"));
    // Checking a WAL file with nothing pending passes, and it must create neither a -shm nor a
    // -wal next to it.
    EXPECT_TRUE(checkRulesFile(whole.string()).ok());
    EXPECT_FALSE(fs::exists(whole.string() + "-shm")) << "nothing left beside the user's file";
    EXPECT_FALSE(fs::exists(whole.string() + "-wal"));

    // A change left in the -wal: copied aside while its writer still holds it.
    sqlite3* writer = nullptr;
    // Setting wal_autocheckpoint to 0 keeps the UPDATE in the -wal instead of folding it back into
    // the main file.
    ASSERT_EQ(sqlite3_open(whole.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(writer, "PRAGMA wal_autocheckpoint=0; UPDATE SurvivalRoll SET Roll = 99 WHERE Office = 'Survey';",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    const fs::path pending = folder / "pending.rsd";
    // The main file and its -wal are copied while the writer is still open. In the copy, the
    // Survey change therefore lives only in pending.rsd-wal.
    fs::copy_file(whole, pending);
    fs::copy_file(whole.string() + "-wal", pending.string() + "-wal");
    // Closing comes only after both copies, because closing the writer checkpoints and removes
    // whole.rsd's -wal.
    sqlite3_close(writer);

    const Status checked = checkRulesFile(pending.string());
    ASSERT_FALSE(checked.ok());
    // The message ends with the exact sqlite3 command that folds the -wal into the file.
    EXPECT_EQ(checked.error(), "--rules \"" + pending.string() + "\": holds changes in \"" + pending.string() +
                                   "-wal\" that are not yet written into it; fold them in first: sqlite3 \"" +
                                   pending.string() + "\" \"PRAGMA wal_checkpoint(TRUNCATE)\"");
    EXPECT_FALSE(fs::exists(pending.string() + "-shm"));

    // The run's own reading refuses it too, naming the file.
    Module1::staticdbFile = pending.string();
    rules::disconnect(session);
    // The lookup gives no value and reports exactly one failure through failures(); that failure
    // names both the -wal and the file.
    EXPECT_FALSE(rules::survivalTarget(session, "Survey", "Base").has_value());
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_NE(failures()[0].find("-wal\" that are not yet written"), std::string::npos) << failures()[0];
    EXPECT_NE(failures()[0].find(pending.string()), std::string::npos) << failures()[0];
    EXPECT_FALSE(fs::exists(pending.string() + "-shm"));
}

// A lookup that would run for ever on a file the check was skipped for is
// stopped: at once when a stop is asked (Ctrl+C), else at the time limit.
TEST_F(BatchRulesFile, ARulesQueryThatNeverEndsIsStopped) {
    // Every row of the view has office 'Nobody', so a search for Survey and Base never finds a
    // match and never ends. The extra rowid column lets a query that selects rowid still run
    // against the view.
    const fs::path endless = editedRules(
        "endless-view.rsd",
        "DROP TABLE SurvivalRoll; CREATE VIEW SurvivalRoll(Office, Assignment, Roll, rowid) AS WITH RECURSIVE "
        "r(o, a, n) AS (SELECT 'Nobody', 'Base', 1 UNION ALL SELECT o, a, n + 1 FROM r) SELECT o, a, n, n FROM r;");
    // No check is made on this file, so only the query's own stop can end the lookup.
    Module1::staticdbFile = endless.string();
    // With a stop requested, the query ends at once. Without one, it ends only when the time limit
    // runs out.
    for (const bool stopAsked : {true, false}) {
        SCOPED_TRACE(stopAsked ? "stop asked" : "time limit");
        // Each pass reconnects and clears failures(), so each pass counts only its own single
        // failure.
        rules::disconnect(session);
        failures().clear();
        g_stopQueries = stopAsked ? 1 : 0;
        EXPECT_FALSE(rules::survivalTarget(session, "Survey", "Base").has_value());
        // The flag is reset straight away, so later lookups in this fixture are not stopped.
        g_stopQueries = 0;
        ASSERT_EQ(failures().size(), 1u);
        EXPECT_NE(failures()[0].find("interrupted"), std::string::npos) << failures()[0];
    }
}

// One run's files alone in a folder: a second run into a folder holding an
// earlier run's character files is refused with the way out, --replace
// clears them first, and a run in progress holds its folder.
TEST_F(BatchRulesFile, ARunNeverMixesWithAnotherRunsFiles) {
    const fs::path out = folder / "run";
    // With two formats, the first run's 5 characters make 10 files, which is the count the refusal
    // message names.
    const std::string base = "--seed 9 --date 1/2/26 --format vcr3,txt --out '" + out.string() + "'";
    ASSERT_EQ(runProgram("--count 5 " + base).status, 0);
    const std::string firstFile = readBytes(out / "character-0001.vcr3");
    // A file of the user's own, which --replace must leave in place.
    std::ofstream(out / "notes.txt") << "mine\n";

    // The same folder again, this time without --replace.
    const Ran refused = runProgram("--count 2 --seed 10 --date 1/2/26 --out '" + out.string() + "'");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "zelvars-batch: --out: the folder \"" + out.string() +
                               "\" holds 10 character files of an earlier run (character-0001.txt and on); choose "
                               "another folder, or add --replace to remove them first\n");
    EXPECT_EQ(refused.out, "");
    // The earlier run's file is still byte for byte what it was.
    EXPECT_EQ(readBytes(out / "character-0001.vcr3"), firstFile) << "nothing of the earlier run touched";

    const Ran replaced = runProgram("--count 2 --seed 10 --date 1/2/26 --replace --out '" + out.string() + "'");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(out)) left.insert(entry.path().filename().string());
    // The second run writes only .vcr3 files. The old .txt files and the old characters 3 to 5 are
    // all gone, and notes.txt remains.
    EXPECT_EQ(left, (std::set<std::string>{"character-0001.vcr3", "character-0002.vcr3", "notes.txt"}))
        << "one run alone, and the user's own file kept";

    // Another run holding the folder, as a run in progress does.
    const UniqueFd held(::open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
    // Even with --replace, a held folder is refused and its files are kept.
    const Ran busy = runProgram("--count 2 --seed 11 --replace --out '" + out.string() + "'");
    EXPECT_EQ(busy.status, 2);
    EXPECT_EQ(busy.err, "zelvars-batch: --out: another run is writing into the folder \"" + out.string() +
                            "\"; wait for it to end or choose another folder\n");
    EXPECT_TRUE(fs::exists(out / "character-0001.vcr3")) << "the running one's files stay";
}

// With no survivable roll, whoever enters the service dies in the first
// year of duty; those the draft turns away never roll for survival.
TEST_F(BatchRulesFile, RulesWhereNoSurvivalRollSucceedsKillEveryoneInTheFirstTerm) {
    // The shipped file is copied and every survival target set to 99, which the test's own comment
    // says no roll reaches.
    const fs::path deadly = editedRules("deadly.rsd", "UPDATE SurvivalRoll SET Roll = 99;");
    // The bytes of the shipped file are saved so the end of the test can show the edited copy left
    // it untouched.
    const std::string shippedBytes = readBytes(rulesPath);
    const fs::path out = folder / "out";
    fs::create_directories(out);
    RunSettings settings;
    settings.count = 40;
    settings.outDir = out.string();
    settings.seed = 5;
    settings.rulesFile = deadly.string();
    settings.date = "1/2/26";
    const auto result = runBatch(settings);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->tally.completed, 0);
    // Every one of the 40 either died or failed the draft; more than 20 of them died.
    EXPECT_EQ(result->tally.died + result->tally.failedDraft, 40);
    EXPECT_GT(result->tally.died, 20);

    int died = 0;
    // The folder holds only this run's character files, and each is read back with the program's
    // own reader.
    for (const auto& entry : fs::directory_iterator(out)) {
        const auto read = charfile::readCharacterFile(entry.path().string());
        ASSERT_TRUE(read.ok()) << read.error();
        const std::string& log = read.value().logText;
        // The leading newline anchors the death line at the start of a log line.
        if (log.find("\nCharacter suffered death\n") == std::string::npos) {
            EXPECT_NE(log.find("Failed enlistment attempt"), std::string::npos) << entry.path();
            continue;
        }
        ++died;
        // Every death comes in the first term.
        EXPECT_EQ(read.value().terms, "1") << entry.path();
        EXPECT_EQ(log.find("Character injured"), std::string::npos) << "no roll even reaches the target";
    }
    // The deaths counted in the files match the run's tally.
    EXPECT_EQ(died, result->tally.died);
    EXPECT_EQ(readBytes(rulesPath), shippedBytes) << "the shipped rules file is left as it was";
}

}  // namespace
