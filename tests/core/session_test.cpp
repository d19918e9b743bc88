// A session keeps a character's whole context to itself: two sessions side
// by side never see each other's store, log, header, dice or failures; and
// the two kinds of store play the same careers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "batch/career_maker.hpp"
#include "charfile/character_writer.hpp"
#include "core/ports.hpp"
#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/file_store.hpp"
#include "store/memory_store.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;
using namespace zv::store;

namespace {

class Sessions : public test::CoreFixture {};

// What one session holds of a character.
struct Seen {
    int cash;
    int streetwise;
    std::string log;
    std::string name;
    int die;
    bool operator==(const Seen&) const = default;
};

Seen seenIn(Session& session) {
    return {Module1::GetInt(session, key::kCash), Module1::SkillLevel(session, "Streetwise"), Module1::LogText(session),
            session.ports().header->text(HeaderField::Name), Module1::Roll1Die(session)};
}

void writeCharacter(Session& session, int cash, int streetwise, const std::string& line, const std::string& name,
                    ScriptedDice& dice, int die) {
    Module1::SaveInt(session, key::kCash, cash);
    for (int i = 0; i < streetwise; ++i) Module1::AddSkill(session, "Streetwise");
    Module1::AddToLog(session, line);
    session.ports().header->setText(HeaderField::Name, name);
    session.setDice(&dice.die(die));
}

TEST_F(Sessions, TwoSessionsEachKeepTheirOwnCharacter) {
    writeCharacter(session, 1000, 1, "outer", "Outer", dice, 2);
    dice.die(2);  // the first session is looked at twice
    MemoryStore memory;
    ASSERT_TRUE(memory.ok());
    ScriptedDice otherDice;
    {
        Session other(memory.path(), rulesPath.string());
        EXPECT_EQ(Module1::GetInt(other, key::kCash), 0) << "a fresh store, not the first one";
        writeCharacter(other, 7, 3, "inner", "Inner", otherDice, 5);
        EXPECT_EQ(seenIn(other), (Seen{7, 3, "inner\n", "Inner", 5}));
        EXPECT_EQ(seenIn(session), (Seen{1000, 1, "outer\n", "Outer", 2}));
    }
    EXPECT_EQ(seenIn(session), (Seen{1000, 1, "outer\n", "Outer", 2}));
    EXPECT_EQ(otherDice.rolled(), 1);
}

// A failure is reported to the session whose store or rules failed, through
// the failure port it has at the time (a window puts its own in place), and
// never to another session, not even the one the thread has bound.
TEST_F(Sessions, AFailureGoesToTheSessionWhoseFileFailed) {
    struct Recorder : FailurePort {
        std::vector<std::string> reports;
        void databaseError(const std::string& text) override { reports.push_back(text); }
    };
    const std::filesystem::path otherStore = folder / "other-chardata.rsd";
    const std::filesystem::path otherRules = folder / "other-staticdata.rsd";
    const struct {
        const char* what;
        std::function<void()> spoil;  // done to the other session's files
        std::function<void(Session&)> use;
        const char* reported;
    } cases[] = {
        {"its store file is gone", [&] { std::filesystem::remove(otherStore); },
         [](Session& s) { EXPECT_EQ(Module1::GetInt(s, key::kCash), 0); }, "unable to open database file"},
        {"its store lost a table", [&] { execOn(otherStore, "DROP TABLE Skills"); },
         [](Session& s) { EXPECT_TRUE(Module1::GetSkills(s).empty()); }, "no such table: Skills"},
        {"its rules file is gone", [&] { std::filesystem::remove(otherRules); },
         [](Session& s) { EXPECT_FALSE(rules::survivalTarget(s, "Survey", "Base")); }, "Rules database: "},
        {"its rules lost a table", [&] { execOn(otherRules, "DROP TABLE SurvivalRoll"); },
         [](Session& s) { EXPECT_FALSE(rules::survivalTarget(s, "Survey", "Base")); }, "no such table: SurvivalRoll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(otherStore);
        std::filesystem::remove(otherRules);
        std::filesystem::copy_file(storePath, otherStore);
        std::filesystem::copy_file(rulesPath, otherRules);
        c.spoil();
        Session other(otherStore.string(), otherRules.string());
        other.plain().failures.echo = false;
        Recorder window;
        other.ports().failures = &window;  // put in place after the store was made
        c.use(other);
        ASSERT_FALSE(window.reports.empty());
        EXPECT_NE(window.reports[0].find(c.reported), std::string::npos) << window.reports[0];
        EXPECT_TRUE(other.plain().failures.reports.empty()) << "the port in place hears of it, not the one replaced";
        EXPECT_TRUE(failures().empty()) << "the session bound to the thread hears nothing: " << failures().front();
        // The other session's files stay usable for this one.
        EXPECT_TRUE(rules::survivalTarget(session, "Survey", "Base").has_value());
        EXPECT_TRUE(failures().empty());
        store::disconnect(other);
    }
}

// The same seeded careers played on the window's kind of store (a file,
// every action committed) and on the batch's (a plain one in memory) end
// with the same log, header, character file and store rows.
TEST_F(Sessions, TheFileStoreAndThePlainStorePlayTheSameCareers) {
    constexpr HeaderField kFields[] = {HeaderField::Name, HeaderField::Nobility, HeaderField::Str,  HeaderField::Dex,
                                       HeaderField::End,  HeaderField::Int,      HeaderField::Edu,  HeaderField::Soc,
                                       HeaderField::Age,  HeaderField::Office,   HeaderField::Rank, HeaderField::Term};
    constexpr int kCareers = 40;
    auto play = [&](std::unique_ptr<store::StorePort> store) {
        std::vector<std::string> ended;
        Session own(std::move(store), rulesPath.string());
        batch::CareerMaker maker(own);
        for (int index = 1; index <= kCareers; ++index) {
            // Seeds far apart, and a different character number each time.
            const std::uint64_t seed = 77 + 1'000'003ULL * static_cast<std::uint64_t>(index * index);
            maker.make(seed, static_cast<std::uint64_t>(index));
            std::string seen = Module1::LogText(own);
            for (HeaderField field : kFields) seen += "|" + own.ports().header->text(field);
            const Result<std::string> file = charfile::characterFileText(own, "1/1/27");
            seen += file ? file.value() : "no file: " + file.error();
            const std::optional<store::StoreContents> rows = own.store().contents();
            EXPECT_TRUE(rows.has_value());
            if (rows) {
                for (const auto& row : rows->integers) seen += "|" + row.key + "=" + std::to_string(row.value);
                for (const auto& row : rows->flags) seen += "|" + row.key + "=" + std::to_string(row.value);
                for (const auto& row : rows->texts) seen += "|" + row.key + "=" + row.value;
                for (const auto* list : {&rows->skills, &rows->benefits, &rows->assignments})
                    for (const auto& entry : *list) seen += "|" + entry.name + "-" + std::to_string(entry.count);
            }
            ended.push_back(std::move(seen));
        }
        EXPECT_TRUE(own.plain().failures.reports.empty());
        return ended;
    };
    const std::vector<std::string> onFile = play(std::make_unique<store::FileStore>(storePath.string()));
    const std::vector<std::string> plain = play(std::make_unique<store::PlainStore>());
    ASSERT_EQ(onFile.size(), plain.size());
    for (size_t i = 0; i < onFile.size(); ++i) EXPECT_EQ(onFile[i], plain[i]) << "career " << i + 1;
}

}  // namespace
