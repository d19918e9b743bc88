// A session keeps a character's whole context to itself: two sessions, one
// bound inside the other, never see each other's store, log, header or dice;
// and the two kinds of store play the same careers.
#include <gtest/gtest.h>

#include "batch/career_maker.hpp"
#include "charfile/character_writer.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/file_store.hpp"
#include "store/memory_store.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;

namespace {

class Sessions : public test::CoreFixture {};

// What one session holds of a character, read through the free functions
// that reach the session in use.
struct Seen {
    int cash;
    int streetwise;
    std::string log;
    std::string name;
    int die;
    bool operator==(const Seen&) const = default;
};

Seen seenNow() {
    return {Module1::GetInt(key::kCash), Module1::SkillLevel("Streetwise"), Module1::LogText(),
            ports().header->text(HeaderField::Name), Module1::Roll1Die()};
}

void writeCharacter(int cash, int streetwise, const std::string& line, const std::string& name, ScriptedDice& dice,
                    int die) {
    Module1::SaveInt(key::kCash, cash);
    for (int i = 0; i < streetwise; ++i) Module1::AddSkill("Streetwise");
    Module1::AddToLog(line);
    ports().header->setText(HeaderField::Name, name);
    setDiceSource(&dice.die(die));
}

TEST_F(Sessions, ANestedSessionHasItsOwnCharacterAndTheOuterOneComesBack) {
    Session& outer = zv::session();
    writeCharacter(1000, 1, "outer", "Outer", dice, 2);
    MemoryStore memory;
    ASSERT_TRUE(memory.ok());
    ScriptedDice innerDice;
    {
        Session inner(memory.path(), rulesPath.string());
        SessionScope scope(inner);
        EXPECT_EQ(&zv::session(), &inner);
        EXPECT_EQ(Module1::GetInt(key::kCash), 0) << "a fresh store, not the outer one";
        writeCharacter(7, 3, "inner", "Inner", innerDice, 5);
        EXPECT_EQ(seenNow(), (Seen{7, 3, "inner\n", "Inner", 5}));
    }
    EXPECT_EQ(&zv::session(), &outer);
    EXPECT_EQ(seenNow(), (Seen{1000, 1, "outer\n", "Outer", 2}));
    EXPECT_EQ(innerDice.rolled(), 1);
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
        SessionScope scope(own);
        batch::CareerMaker maker;
        for (int index = 1; index <= kCareers; ++index) {
            // Seeds far apart, and a different character number each time.
            const std::uint64_t seed = 77 + 1'000'003ULL * static_cast<std::uint64_t>(index * index);
            maker.make(seed, static_cast<std::uint64_t>(index));
            std::string seen = Module1::LogText();
            for (HeaderField field : kFields) seen += "|" + ports().header->text(field);
            const Result<std::string> file = charfile::characterFileText("1/1/27");
            seen += file ? file.value() : "no file: " + file.error();
            const std::optional<store::StoreContents> rows = store::port().contents();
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
        EXPECT_TRUE(plainFailures().reports.empty());
        return ended;
    };
    const std::vector<std::string> onFile = play(std::make_unique<store::FileStore>(storePath.string()));
    const std::vector<std::string> plain = play(std::make_unique<store::PlainStore>());
    ASSERT_EQ(onFile.size(), plain.size());
    for (size_t i = 0; i < onFile.size(); ++i) EXPECT_EQ(onFile[i], plain[i]) << "career " << i + 1;
}

}  // namespace
