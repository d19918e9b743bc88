// The batch generator's --format: exactly the files asked for, every JSON
// document valid, the three files of a character agreeing, and names drawn
// from the seeded dice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>

#include "batch/batch_options.hpp"
#include "batch/batch_run.hpp"
#include "charfile/character_reader.hpp"
#include "rules/rules_tables.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/core/json_schema_check.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;
using namespace zv::batch;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Fixture that runs the batch generator into subfolders of the fixture's folder, lists what each
// run wrote, and reads the names back out of the JSON documents.
class BatchFormats : public zv::test::CoreFixture {
protected:
    // Builds the settings for one run into folder/sub, making that folder first, with the
    // fixture's rules file and one fixed date string shared by every run.
    Result<RunSummary> run(const std::string& sub, int count, std::uint64_t seed, OutputFormats formats) {
        const fs::path dir = folder / sub;
        fs::create_directories(dir);
        RunSettings s;
        s.count = count;
        s.outDir = dir.string();
        s.seed = seed;
        s.rulesFile = rulesPath.string();
        s.date = "2/14/26";
        s.formats = formats;
        return runBatch(s);
    }
    // Every entry in the folder, sorted, so the list compares equal to a sorted expected list
    // whatever order the directory gives; any extra file, such as a leftover temporary, makes the
    // lists differ.
    std::vector<std::string> fileNames(const std::string& sub) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / sub)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The "name" field of each character's JSON document, in index order 1 to count; a document
    // without a string name makes the conversion to std::string throw.
    std::vector<std::string> jsonNames(const std::string& sub, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i)
            names.push_back(
                json::parse(zv::test::batch::readBytes(folder / sub / (characterStem(i, count) + ".json")))["name"]);
        return names;
    }
};

TEST_F(BatchFormats, EachCharacterGetsExactlyTheFilesAskedFor) {
    // Judging by the suffixes each case expects, the three flags of OutputFormats stand for .vcr3,
    // .json and .txt in that order: {false, true, true} gives .json and .txt.
    const struct {
        const char* sub;
        OutputFormats formats;
        std::vector<std::string> suffixes;
    } cases[] = {
        {"all", {true, true, true}, {".json", ".txt", ".vcr3"}},
        {"json-txt", {false, true, true}, {".json", ".txt"}},
        {"txt", {false, false, true}, {".txt"}},
        {"vcr3", {true, false, false}, {".vcr3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sub);
        // Three characters with seed 11, each case in its own subfolder so no case sees another's
        // files.
        const auto result = run(c.sub, 3, 11, c.formats);
        ASSERT_TRUE(result.ok()) << result.error();
        std::vector<std::string> expected;
        for (int i = 1; i <= 3; ++i)
            for (const std::string& suffix : c.suffixes) expected.push_back(characterStem(i, 3) + suffix);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(fileNames(c.sub), expected);
    }
}

// Twenty-five characters in all three formats, each checked field by field against its .vcr3 as
// the character reader reads it.
TEST_F(BatchFormats, TheThreeFilesAgreeAndEveryJsonDocumentIsValid) {
    const int count = 25;
    const auto result = run("out", count, 3, {true, true, true});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->tally.databaseErrors, 0);

    std::vector<fs::path> documents;
    int deceased = 0;
    for (int i = 1; i <= count; ++i) {
        const fs::path stem = folder / "out" / characterStem(i, count);
        SCOPED_TRACE(stem.filename().string());
        documents.push_back(stem.string() + ".json");
        const json doc = json::parse(zv::test::batch::readBytes(documents.back()));
        const auto file = charfile::readCharacterFile(stem.string() + ".vcr3");
        ASSERT_TRUE(file.ok()) << file.error();
        EXPECT_EQ(doc["name"], file.value().name);
        // The .vcr3 holds cash as text, so it is compared as a number.
        EXPECT_EQ(doc["cash"], std::stoi(file.value().cash));
        std::string upp;
        for (const auto& digit : file.value().digits) upp += digit;
        EXPECT_EQ(doc["upp"], upp);
        EXPECT_EQ(doc["skills"].size(), file.value().skills.size());

        const std::string text = zv::test::batch::readBytes(stem.string() + ".txt");
        const std::string who =
            file.value().name + (file.value().nobleTitle.empty() ? "" : ", " + file.value().nobleTitle);
        // rfind with position 0 checks that the text begins with the name, four blanks, the UPP
        // and four blanks.
        EXPECT_EQ(text.rfind(who + "    " + upp + "    ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
        // A dead character's first line ends in "    deceased"; that must agree with the JSON
        // flag, and the count of such lines with the run's tally of deaths.
        const bool died = text.substr(0, text.find('\n')).ends_with("    deceased");
        EXPECT_EQ(doc["career"]["deceased"], died);
        deceased += died;
    }
    EXPECT_EQ(deceased, result->tally.died);
    // All 25 documents go to the schema check together; a nonzero status fails with its output.
    const auto check = zv::test::checkAgainstSchema(documents);
    EXPECT_EQ(check.status, 0) << check.output;
}

// Seed 42 twice and seed 43 once, JSON only: equal seeds must give equal names, different seeds
// different ones.
TEST_F(BatchFormats, TheSameSeedGivesTheSameNamesFromTheNamesTable) {
    ASSERT_TRUE(run("a", 8, 42, {false, true, false}).ok());
    ASSERT_TRUE(run("b", 8, 42, {false, true, false}).ok());
    ASSERT_TRUE(run("c", 8, 43, {false, true, false}).ok());
    const auto names = jsonNames("a", 8);
    EXPECT_EQ(names, jsonNames("b", 8));
    EXPECT_NE(names, jsonNames("c", 8));
    // More than four distinct names among eight, so the names vary within one run.
    EXPECT_GT(std::set<std::string>(names.begin(), names.end()).size(), 4u);

    const auto given = rules::givenNames(session, Sex::None).value();
    const auto family = rules::familyNames(session).value();
    // Each name splits at its first blank: the part before must be a given name and everything
    // after a family name from the rules' tables.
    for (const std::string& name : names) {
        const size_t blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos) << name;
        EXPECT_NE(std::find(given.begin(), given.end(), name.substr(0, blank)), given.end()) << name;
        EXPECT_NE(std::find(family.begin(), family.end(), name.substr(blank + 1)), family.end()) << name;
    }
}

TEST_F(BatchFormats, RulesWithoutNamesLeaveEveryCharacterUnnamed) {
    // With the Names table gone the run must still succeed with no database error and every name
    // empty.
    execOn(rulesPath, "DROP TABLE Names");
    const auto result = run("out", 4, 42, {false, true, false});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->tally.databaseErrors, 0);
    EXPECT_EQ(jsonNames("out", 4), std::vector<std::string>(4, ""));
}

}  // namespace
