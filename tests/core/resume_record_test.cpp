// The resume record: a character in progress written to the store and read
// back exactly; damaged records refused; an older store gains the table.
#include <gtest/gtest.h>

#include <set>

#include "charfile/file_format.hpp"
#include "store/resume_store.hpp"
#include "store/store_health.hpp"
#include "store/store_keys.hpp"
#include "tests/core/wizard_fixture.hpp"
#include "wizard/resume_record.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// WizardFixture supplies the wizard, session, header, log and store path used here.
class ResumeRecordTest : public WizardFixture {};

TEST_F(ResumeRecordTest, ACharacterInProgressReadsBackExactly) {
    rollCharacter({});
    wizard.choose(ChoiceGroup::College, 1);
    // script is handed eleven values before Continue is pressed; the next assertion requires the
    // wizard to reach the reenlist page.
    script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    wizard.pressContinue();
    ASSERT_EQ(wizard.page(), Page::Reenlist);
    wizard.choose(ChoiceGroup::Reenlist, 0);
    // The name holds a literal backslash and n, quotes, a real line break and an equals sign. Each
    // looks like part of the record's own escaping, line ends or key separator, so each must
    // round-trip unchanged.
    header().setText(HeaderField::Name, "Ilsa \\n \"Varn\"\nsecond line=x");
    header().setHomeTechLevel(12);
    header().setSex(Sex::Female);

    ResumeRecord record = captureResume(wizard);
    // The roster fields are set after capture, and the path contains a space.
    record.rosterStamp = "2026-12-12 21-14-05";
    record.rosterFile = "/tmp/a b/2026-12-12 21-14-05 Ilsa.vcr3";
    // The record is encoded and decoded. The result must equal the record as a whole, and its
    // state and log must match the live wizard and log.
    const auto back = decodeResume(encodeResume(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    EXPECT_EQ(back->state, wizard.state());
    EXPECT_EQ(back->log, log().text());

    // Put back into a fresh wizard, the panel state and header are as they
    // were, and the term lines bold again.
    const std::set<int> boldBefore = log().boldLines();
    ASSERT_FALSE(boldBefore.empty());
    // The second wizard shares the session, so the name and log are emptied first; otherwise the
    // checks below could pass without applyResume doing anything.
    Wizard other(session);
    header().setText(HeaderField::Name, "");
    log().clear();
    applyResume(*back, other);
    EXPECT_EQ(other.state(), wizard.state());
    EXPECT_EQ(header().text(HeaderField::Name), "Ilsa \\n \"Varn\"\nsecond line=x");
    EXPECT_EQ(header().homeTechLevel(), 12);
    EXPECT_EQ(log().text(), back->log);
    EXPECT_EQ(log().boldLines(), boldBefore);

    // The store holds the encoded text unchanged, and after clearResume it reads back empty.
    ASSERT_TRUE(store::writeResume(session, encodeResume(record)));
    EXPECT_EQ(store::readResume(session), encodeResume(record));
    store::clearResume(session);
    EXPECT_FALSE(store::readResume(session));
    EXPECT_TRUE(failures().empty());
}

TEST_F(ResumeRecordTest, LineBreaksAndBackslashesAreEscapedOnTheirLine) {
    const struct {
        const char* what;
        std::string log;
        std::string line;  // the log's line in the record
    } cases[] = {
        {"empty", "", "log=\n"},
        {"plain lines", "Age 18\nTerm 1\n", "log=Age 18\\nTerm 1\\n\n"},
        {"no final line break", "a\nb", "log=a\\nb\n"},
        {"line breaks only", "\n\n", "log=\\n\\n\n"},
        {"a backslash", "a\\b\n", "log=a\\\\b\\n\n"},
        {"a backslash and n", "\\n\n", "log=\\\\n\\n\n"},
        {"a carriage return", "a\r\nb", "log=a\\r\\nb\n"},
        {"everything at the ends", "\\x\r", "log=\\\\x\\r\n"},
    };
    for (const auto& c : cases) {
        ResumeRecord record = captureResume(wizard);
        record.log = c.log;
        const std::string text = encodeResume(record);
        // Searching for a line break followed by the expected line requires the log key to start a
        // record line and end in its own line break. A backslash is doubled, so a log holding
        // backslash, n and a line break is written as two backslashes, n, then backslash-n, and
        // cannot be confused with an escaped break.
        EXPECT_NE(text.find("\n" + c.line), std::string::npos) << c.what;
        const auto back = decodeResume(text);
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(back->log, c.log) << c.what;
    }
}

TEST_F(ResumeRecordTest, DamagedOrInconsistentRecordsAreRefused) {
    rollCharacter({});  // Page::College's choices enabled, as after every Roll
    const std::string good = encodeResume(captureResume(wizard));
    ASSERT_TRUE(decodeResume(good));
    // replaced swaps the first occurrence of from in the good record. The check fails the test if
    // the anchor is missing, so no case can pass by testing the unchanged record.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another format", replaced("format=1\n", "format=2\n")},
        {"unknown page", replaced("\npage=0\n", "\npage=12\n")},
        {"negative page", replaced("\npage=0\n", "\npage=-1\n")},
        {"page not a number", replaced("\npage=0\n", "\npage=0x\n")},
        {"flag not 0 or 1", replaced("\ndutyDMChecked=0\n", "\ndutyDMChecked=2\n")},
        {"choice out of range", replaced("\ncollege=-1 11\n", "\ncollege=2 11\n")},
        {"buttons of another set", replaced("\ncollege=-1 11\n", "\ncollege=-1 111\n")},
        {"missing value", replaced("\ntotalRolls=0\n", "\n")},
        {"unknown value", good + "extra=1\n"},
        {"value twice", good + "cashRolls=1\n"},
        {"line without a key", good + "garbage\n"},
        {"bad escape", replaced("\nlog=", "\nlog=\\q")},
        {"tech level out of range", replaced("\nhomeTechLevel=15\n", "\nhomeTechLevel=16\n")},
        {"unknown sex", replaced("\nsex=1\n", "\nsex=7\n")},
    };
    // Each damaged text must decode to an empty result.
    for (const auto& c : cases) EXPECT_FALSE(decodeResume(c.text)) << c.what;
}

// Records that parse but no career could have left: held to the character
// file's bounds (log lines and their length, other texts) and to counters a
// career can reach; the largest a career can write still reads.
TEST_F(ResumeRecordTest, RecordsBeyondWhatACareerCanReachAreRefused) {
    // base is captured from a wizard that has not rolled; every case below changes only one part
    // of it.
    ResumeRecord base = captureResume(wizard);
    auto withLog = [&](std::string log) {
        ResumeRecord record = base;
        record.log = std::move(log);
        return encodeResume(record);
    };
    // manyLines builds a log of the given number of identical lines, each ending in a line break.
    auto manyLines = [](std::size_t lines) {
        std::string log;
        for (std::size_t i = 0; i < lines; ++i) log += "Routine\n";
        return log;
    };
    auto withRolls = [&](int total, int cash) {
        ResumeRecord record = base;
        record.state.totalRolls = total;
        record.state.cashRolls = cash;
        return encodeResume(record);
    };
    ResumeRecord longName = base;
    // Both the header entry and the caption get one byte more than a log line may hold.
    longName.header[0] = std::string(charfile::kMaxLogLineBytes + 1, 'n');
    ResumeRecord longCaption = base;
    longCaption.state.skillHeading = std::string(charfile::kMaxLogLineBytes + 1, 'h');
    const struct {
        const char* what;
        std::string text;
        bool reads;
    } cases[] = {
        {"one 10 MB log line", withLog(std::string(10'000'000, 'x')), false},
        {"a log line one byte too long", withLog(std::string(charfile::kMaxLogLineBytes + 1, 'x') + "\n"), false},
        {"a log line as long as a file's", withLog(std::string(charfile::kMaxLogLineBytes, 'x') + "\n"), true},
        {"one log line too many", withLog(manyLines(charfile::kMaxLogLines + 1)), false},
        {"as many log lines as a file's", withLog(manyLines(charfile::kMaxLogLines)), true},
        {"two billion benefit rolls", withRolls(2'000'000'000, 3), false},
        {"negative benefit rolls", withRolls(-1, 0), false},
        {"four cash rolls", withRolls(10, 4), false},
        {"the rolls of a long career", withRolls(12, 3), true},
        {"a name longer than a log line", encodeResume(longName), false},
        {"a caption longer than a log line", encodeResume(longCaption), false},
    };
    // Whether a record decodes must match the reads column exactly.
    for (const auto& c : cases) EXPECT_EQ(decodeResume(c.text).has_value(), c.reads) << c.what;
}

TEST_F(ResumeRecordTest, AStoreFromTheOlderVersionGainsTheTableAndKeepsItsRows) {
    Module1::SaveInt(session, key::kCash, 25000);
    Module1::AddSkill(session, "Pilot");
    // Dropping the Resume table leaves a store without it. prepareStore must still report it
    // healthy, keep the cash and skill rows, and recreate the table empty.
    execOn(storePath, "DROP TABLE Resume");
    const StoreHealth health = prepareStore(storePath.string());
    ASSERT_TRUE(health.ok()) << health.error();
    EXPECT_EQ(health->state, zv::store::UsableStore::State::Healthy);
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 25000);
    EXPECT_EQ(Module1::SkillLevel(session, "Pilot"), 1);
    EXPECT_FALSE(store::readResume(session));
    // A short text is enough to show the recreated table accepts a row.
    EXPECT_TRUE(store::writeResume(session, "format=1\n"));
    EXPECT_TRUE(failures().empty());
}

}  // namespace
