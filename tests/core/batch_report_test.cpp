// The batch run's report page: self-contained, and every count on it equal to
// the count a reader takes from the character files the run wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "charfile/character_reader.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;
using namespace zv::test::batch;
namespace fs = std::filesystem;

namespace {

using Counts = std::map<std::string, long long>;

// Turns the page's entities back into characters, replacing each until none is left; "&amp;" comes
// last so that "&amp;lt;" ends as "&lt;" and not "<".
std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                            {"&#39;", "'"}, {"&#x27;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, strlen(entity), plain);
    return text;
}

// The cells of each row of the page's table `id`, header row left out.
std::vector<std::vector<std::string>> tableRows(const std::string& html, const std::string& id) {
    std::vector<std::vector<std::string>> rows;
    // Only an exact opening tag of the form <table id="id"> matches; without it the result is
    // empty.
    const size_t start = html.find("<table id=\"" + id + "\">");
    if (start == std::string::npos) return rows;
    const size_t end = html.find("</table>", start);
    // Rows are found by "<tr>" up to "</table>", cells by "<td" up to the row's "</tr>"; a cell's
    // text runs from just after its tag's '>' to "</td>".
    for (size_t row = html.find("<tr>", start); row < end; row = html.find("<tr>", row + 1)) {
        const size_t rowEnd = html.find("</tr>", row);
        std::vector<std::string> cells;
        for (size_t cell = html.find("<td", row); cell < rowEnd; cell = html.find("<td", cell + 1)) {
            const size_t open = html.find('>', cell) + 1;
            cells.push_back(unescaped(html.substr(open, html.find("</td>", open) - open)));
        }
        // A row with no <td> cell adds nothing.
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

// Label -> count from a two-column table.
Counts tableCounts(const std::string& html, const std::string& id) {
    Counts counts;
    // First cell is the label, second the count; a row with fewer than two cells throws from at(),
    // and a count that is not a number throws from stoll.
    for (const auto& cells : tableRows(html, id)) counts[cells.at(0)] = std::stoll(cells.at(1));
    return counts;
}

TEST(BatchReport, TheReportsCountsEqualTheCountsOfTheWrittenFiles) {
    // The process id in the folder's name keeps simultaneous test processes apart.
    const fs::path folder = fs::temp_directory_path() / ("zelvars-report-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path out = folder / "out", report = out / "run.html";
    // Sixty characters, seed 11, with a report; the program's own output is thrown away and only
    // its exit status is checked.
    const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' --count 60 --seed 11 --date 3/4/26" +
                                " --out '" + out.string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::string html = readBytes(report);

    // Counted here straight from the files.
    const std::set<std::string> duties = {"Base", "Routine", "Training", "Mission", "War Mission", "Special Mission"};
    Counts ends, terms, cash, holders, ranks;
    std::map<std::string, Counts> deaths;  // duty -> year -> deaths
    // One map per characteristic, keyed by the decimal value: a digit "A" counts under "10".
    std::array<Counts, 6> characteristics;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.path().extension() != ".vcr3") continue;
        ++files;
        const auto read = charfile::readCharacterFile(entry.path().string());
        ASSERT_TRUE(read.ok()) << read.error();
        const charfile::CharacterFile& c = read.value();
        for (size_t i = 0; i < 6; ++i) ++characteristics[i][std::to_string(std::stoi(c.digits[i], nullptr, 16))];
        const std::vector<std::string> lines = splitLines(c.logText);
        const bool died = std::find(lines.begin(), lines.end(), "Character suffered death") != lines.end();
        // Failed-draft characters count only among the ends; they add nothing to terms, ranks,
        // skills or deaths.
        const bool drafted = !died && std::find(lines.begin(), lines.end(), "Press Roll to start over") != lines.end();
        if (drafted) {
            ++ends["failed the draft"];
            continue;
        }
        ++terms[c.terms];
        // Keys join the branch, by the officer field, and the rank, with "(no rank)" for an empty
        // one, so both rank tables can be merged into one map below.
        ++ranks[(c.officer == "Yes" ? "Administrator/" : "Service/") + (c.rank.empty() ? "(no rank)" : c.rank)];
        for (const auto& skill : c.skills) ++holders[skill.name];
        if (died) {
            ++ends["died"];
            std::string duty;
            for (const std::string& line : lines)
                if (startsWith(line, "Assigned to ") && duties.count(line.substr(12))) duty = line.substr(12);
            // The year is the age less 17: a death at age 22 counts as year 5.
            ++deaths[duty][std::to_string(std::stoi(c.age) - 17)];
        } else {
            ++ends["finished"];
            // Only characters who finished carry cash, keyed as "Cr" followed by the file's text.
            ++cash["Cr" + c.cash];
        }
    }
    ASSERT_EQ(files, 60);

    EXPECT_EQ(tableCounts(html, "ends")["finished"], ends["finished"]);
    EXPECT_EQ(tableCounts(html, "ends")["died"], ends["died"]);
    EXPECT_EQ(tableCounts(html, "ends")["failed the draft"], ends["failed the draft"]);
    EXPECT_GT(ends["died"], 0) << "the run should show some of each";
    Counts reportedTerms;  // the page lists every number of terms, those nobody served as 0
    for (const auto& [label, count] : tableCounts(html, "terms"))
        if (count > 0) reportedTerms[label] = count;
    EXPECT_EQ(reportedTerms, terms);
    EXPECT_EQ(tableCounts(html, "cash"), cash);
    EXPECT_EQ(tableCounts(html, "skills"), holders);
    Counts reportedRanks;
    // The same prefixes as the keys built from the files, so the two rank tables compare as one
    // map.
    for (const auto& [label, count] : tableCounts(html, "rank-administrator"))
        reportedRanks["Administrator/" + label] = count;
    for (const auto& [label, count] : tableCounts(html, "rank-service")) reportedRanks["Service/" + label] = count;
    EXPECT_EQ(reportedRanks, ranks);
    std::map<std::string, Counts> reportedDeaths;
    for (const auto& cells : tableRows(html, "deaths"))
        reportedDeaths[cells.at(0)][cells.at(1)] = std::stoll(cells.at(2));
    EXPECT_EQ(reportedDeaths, deaths);
    std::array<Counts, 6> reportedCharacteristics;
    for (const auto& cells : tableRows(html, "characteristics"))
        for (size_t i = 0; i < 6; ++i)
            if (const long long n = std::stoll(cells.at(i + 1))) reportedCharacteristics[i][cells.at(0)] = n;
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(reportedCharacteristics[i], characteristics[i]) << "characteristic " << i;

    // The run's own facts, and nothing fetched or run by a reader.
    const auto run = tableRows(html, "run");
    // Rows checked: the count done of asked, the seed, the date as given, and in the fifth row a
    // code element with 64 characters inside.
    ASSERT_EQ(run.size(), 5u);
    EXPECT_EQ(run[0][1], "60 of 60");
    EXPECT_EQ(run[1][1], "11");
    EXPECT_EQ(run[2][1], "3/4/26");
    EXPECT_NE(run[4][1].find("<code>"), std::string::npos);
    EXPECT_EQ(run[4][1].size(), std::string("<code></code>").size() + 64) << "a SHA-256 in hex";
    // None of these markers may appear anywhere, so opening the page loads and runs nothing from
    // outside it.
    for (const char* outside : {"<script", "src=", "href=", "@import", "<link", "<iframe", "<img", "<object"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    // References stay inside the page, and each chart's names are its own.
    std::set<std::string> ids;
    // Every url( reference must start with '#', a fragment of this same page.
    for (size_t at = html.find("url("); at != std::string::npos; at = html.find("url(", at + 1))
        EXPECT_EQ(html[at + 4], '#') << html.substr(at, 40);
    // Each id attribute once across the whole page, so a chart's url(#...) reference can resolve
    // to only one element.
    for (size_t at = html.find(" id=\""); at != std::string::npos; at = html.find(" id=\"", at + 1)) {
        const std::string id = html.substr(at + 5, html.find('"', at + 5) - at - 5);
        EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
    }
    size_t charts = 0;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_GE(charts, 9u);
    // Every label of every chart whole: none cut short to fit.
    for (size_t at = html.find("<text"); at != std::string::npos; at = html.find("<text", at + 1)) {
        const size_t open = html.find('>', at) + 1;
        const std::string text = html.substr(open, html.find("</text>", open) - open);
        EXPECT_EQ(text.find("..."), std::string::npos) << text;
        EXPECT_EQ(text.find("\u2026"), std::string::npos) << text;
    }
    fs::remove_all(folder);
}

// The page's heading counts the run's characters, one in the singular.
TEST(BatchReport, TheHeadingCountsTheCharactersOneInTheSingular) {
    const fs::path folder = fs::temp_directory_path() / ("zelvars-report-heading-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // One and two characters, seed 1: the heading must end "1 character" for one and "2
    // characters" for two.
    for (const auto& [count, heading] : {std::pair{1, "1 character</h1>"}, std::pair{2, "2 characters</h1>"}}) {
        const fs::path out = folder / std::to_string(count);
        const fs::path report = folder / (std::to_string(count) + ".html");
        const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' --count " + std::to_string(count) +
                                    " --seed 1 --out '" + out.string() + "' --report '" + report.string() +
                                    "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << count;
        EXPECT_NE(readBytes(report).find(std::string("Zelvars batch run: ") + heading), std::string::npos) << count;
    }
    fs::remove_all(folder);
}

// A page that could not be written is found out before the run: nothing is made.
TEST(BatchReport, AReportInAFolderThatIsNotThereExitsTwoAndMakesNothing) {
    const fs::path folder = fs::temp_directory_path() / ("zelvars-report-path-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path out = folder / "out";
    // A report in a folder that does not exist, and a report path that is itself a folder: each
    // must exit 2 before any output folder exists.
    for (const fs::path& report : {folder / "missing" / "run.html", folder}) {
        const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' --count 2 --seed 1 --out '" +
                                    out.string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << report;
        EXPECT_FALSE(fs::exists(out)) << report;
    }
    fs::remove_all(folder);
}

// The page never replaces a file it did not write: not the rules, not a
// character store, not a file of the run, not anything already there. Each
// is refused before the run (status 2), the file as it was and no output
// folder made; only an earlier run's page is replaced.
TEST(BatchReport, APageNeverReplacesAFileTheRunDidNotWriteAsAPage) {
    const fs::path folder = fs::temp_directory_path() / ("zelvars-report-guard-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data" / "Zelvars");
    const fs::path rules = folder / "mine.rsd", store = folder / "data" / "Zelvars" / "chardata.rsd";
    // Private copies of the rules and the character store; XDG_DATA_HOME below points the program
    // at data/Zelvars, so the store copy is the one it treats as its character store.
    fs::copy_file(fs::path(ZELVARS_TEST_RESOURCES) / "staticdata.rsd", rules);
    fs::copy_file(fs::path(ZELVARS_TEST_RESOURCES) / "chardata.rsd", store);
    // Three things no run wrote: a plain page, a named pipe and a link to a missing file.
    std::ofstream(folder / "thesis.html") << "<html>my own page</html>";
    ASSERT_EQ(mkfifo((folder / "pipe.html").c_str(), 0600), 0);
    fs::create_symlink(folder / "nowhere.html", folder / "dangling.html");

    const struct {
        fs::path report;
        const char* reason;
    } cases[] = {
        {rules, "is the rules database"},
        {fs::path(ZELVARS_TEST_RESOURCES) / "staticdata.rsd", "is the rules database"},
        {store, "is the character store"},
        {folder / "out" / "character-0001.vcr3", "a name the run writes"},
        {folder / "out" / "character-0002.txt", "a name the run writes"},
        {folder / "thesis.html", "is not a page an earlier run wrote"},
        {folder / "pipe.html", "is not a page an earlier run wrote"},
        {folder / "dangling.html", "is not a page an earlier run wrote"},
    };
    for (const auto& c : cases) {
        // Only a regular file is read beforehand; opening the pipe for reading would block until
        // something wrote to it.
        const std::string before = fs::is_regular_file(c.report) ? readBytes(c.report) : std::string();
        const fs::path out = folder / "out", messages = folder / "messages.txt";
        // timeout 60 caps each run, so one that blocked, as on the pipe, could not stall the test.
        const std::string command = "XDG_DATA_HOME='" + (folder / "data").string() + "' timeout 60 '" +
                                    ZELVARS_BATCH_PROGRAM + "' --count 2 --seed 1 --rules '" + rules.string() +
                                    "' --out '" + out.string() + "' --report '" + c.report.string() + "' 2>'" +
                                    messages.string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.report << " status " << status;
        EXPECT_NE(readBytes(messages).find(c.reason), std::string::npos) << c.report << ": " << readBytes(messages);
        EXPECT_FALSE(fs::exists(out)) << c.report;
        if (!before.empty()) {
            EXPECT_EQ(readBytes(c.report), before) << c.report;
        }
    }
    // The pipe is still a pipe, the link still a link, and nothing was created at the link's
    // target.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.html"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.html"));
    EXPECT_FALSE(fs::exists(folder / "nowhere.html"));

    // A second run may replace the page the first one wrote.
    const fs::path page = folder / "run.html";
    // Two runs into different output folders write the same page; the second must succeed in
    // replacing the first one's page.
    for (const char* out : {"first", "second"}) {
        const std::string command = std::string("'") + ZELVARS_BATCH_PROGRAM + "' --count 2 --seed 1 --out '" +
                                    (folder / out).string() + "' --report '" + page.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    }
    EXPECT_NE(readBytes(page).find("<title>Zelvars batch run 1</title>"), std::string::npos);
    fs::remove_all(folder);
}

}  // namespace
