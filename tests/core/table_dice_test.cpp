// Dice rolled at the table: careers played with typed dice against the same
// careers on seeded dice, a cancelled roll at every kind of roll, the mark in
// the file, the export, the text block and the resume record, and the batch's
// dice file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "batch/batch_options.hpp"
#include "batch/career_maker.hpp"
#include "batch/random_player.hpp"
#include "charfile/character_reader.hpp"
#include "charfile/open_character.hpp"
#include "charfile/save_character.hpp"
#include "share/json_export.hpp"
#include "share/text_block.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/memory_store.hpp"
#include "store/resource_files.hpp"
#include "store/store_keys.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"
#include "wizard/resume_record.hpp"
#include "wizard/wizard.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;
using zv::test::batch::readBytes;
using zv::test::batch::splitLines;

namespace {

// Everything a user's action may change: the store's named values and lists,
// the header, the log with its bold lines, and the wizard's state.
struct Snapshot {
    std::vector<std::string> store;
    std::vector<std::string> header;
    std::string log;
    std::vector<int> bold;
    WizardState state;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const Wizard& wizard) {
    using namespace Module1;
    Session& session = wizard.session();
    Snapshot s;
    for (const char* key : key::kIntegers)
        s.store.push_back(std::string(key) + "=" + std::to_string(GetInt(session, key)));
    for (const char* key : key::kFlags)
        s.store.push_back(std::string(key) + "=" + std::to_string(GetBool(session, key)));
    for (const char* key : key::kTexts) s.store.push_back(std::string(key) + "=" + GetStr(session, key));
    for (const auto& rows : {store::skillRows(session), store::benefitRows(session), store::assignmentRows(session)})
        for (const store::Entry& e : rows) s.store.push_back(e.name + ":" + std::to_string(e.count));
    for (std::size_t i = 0; i < kHeaderFieldCount; ++i)
        s.header.push_back(session.ports().header->text(HeaderField(i)));
    s.log = session.ports().log->text();
    s.bold = session.ports().log->boldLineNumbers();
    s.state = wizard.state();
    return s;
}

// The file without the two things dice at the table add to it.
std::string withoutTableMarks(std::string text) {
    for (const std::string& mark :
         {std::string(" dice_rolled_at_table=\"Yes\""), std::string("Dice rolled at the table&#10;")}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.erase(at, mark.size());
    }
    return text;
}

class TableDiceTest : public CoreFixture {
protected:
    MemoryStore memory;
    Wizard wizard{session};
    zv::batch::RandomPlayer player;

    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_TRUE(memory.ok());
        Module1::chardbFile = memory.path();
        player.answer(session, choices());
    }

    // Plays the career of `seed` (its dice and its choices) and writes it.
    std::string playAndWrite(std::uint64_t seed, const std::string& name) {
        player.reseed(seed);
        player.chooseSexAndHomeTL(header());
        header().setText(HeaderField::Name, "");
        wizard.roll();
        player.playCareer(wizard);
        const auto file = folder / name;
        EXPECT_TRUE(charfile::saveCharacter(session, file.string(), "1/1/27"));
        return readBytes(file);
    }
};

// A player who types what the seeded dice show, remembering what each roll
// was for; optionally cancelling a roll now and then.
struct Typist {
    RandomDice seeded;
    std::vector<std::string> asked;  // each roll's description
    explicit Typist(std::uint64_t seed) : seeded(seed) {}
    std::optional<std::vector<int>> type(int count, const RollPurpose& purpose) {
        asked.push_back(describeRoll(count, purpose));
        std::vector<int> dice;
        for (int i = 0; i < count; ++i) dice.push_back(seeded.rollDie());
        return dice;
    }
};

TEST_F(TableDiceTest, CareersTypedAtTheTableWriteTheSeededCareersFile) {
    for (std::uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomDice seeded(seed * 7919);
        session.setDice(&seeded);
        wizard.tableDice = nullptr;
        const std::string expected = playAndWrite(seed, "seeded.vcr3");
        EXPECT_EQ(expected.find("dice_rolled_at_table"), std::string::npos);

        Typist typist(seed * 7919);
        TableDice table([&](int count, const RollPurpose& purpose) { return typist.type(count, purpose); });
        wizard.tableDice = &table;
        wizard.rollAtTable = true;
        const std::string typed = playAndWrite(seed, "typed.vcr3");
        wizard.tableDice = nullptr;
        session.setDice(&dice);

        EXPECT_EQ(withoutTableMarks(typed), expected);
        EXPECT_NE(typed.find("<creation_log text=\"Dice rolled at the table&#10;Age=18"), std::string::npos);
        EXPECT_NE(typed.find("dice_rolled_at_table=\"Yes\""), std::string::npos);
        // Every roll was asked for with what it is for.
        ASSERT_GE(typist.asked.size(), 6u);
        for (const std::string& text : typist.asked) EXPECT_NE(text.rfind("Roll ", 0), 0u) << text;
    }
}

TEST_F(TableDiceTest, ACancelledRollLeavesEverythingAsBeforeTheClick) {
    // Careers on typed dice in which every other click is cancelled at one
    // of its rolls (the first, second or third it asks for, in turn): each
    // cancel must leave the store, header, log and page as before the click,
    // and the career then goes on as if it had not happened.
    std::set<std::string> cancelledKinds;
    int cancels = 0, click = 0;
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        RandomDice seeded(seed);
        int asksThisClick = 0, cancelAt = 0;
        bool justCancelled = false;
        Snapshot before;
        TableDice table([&](int count, const RollPurpose& purpose) -> std::optional<std::vector<int>> {
            if (++asksThisClick == cancelAt) {
                cancelledKinds.insert(purpose.what);
                justCancelled = true;
                ++cancels;
                return std::nullopt;
            }
            std::vector<int> dice;
            for (int i = 0; i < count; ++i) dice.push_back(seeded.rollDie());
            return dice;
        });
        table.actionStarting = [&] {
            before = snapshot(wizard);
            asksThisClick = 0;
            ++click;
            cancelAt = click % 2 ? 1 + (click / 2) % 3 : 0;
        };
        wizard.onChange = [&] {
            if (!justCancelled) return;
            justCancelled = false;
            EXPECT_EQ(snapshot(wizard), before) << "seed " << seed << ", click " << click;
        };
        wizard.tableDice = &table;
        wizard.rollAtTable = true;
        player.reseed(seed);
        player.chooseSexAndHomeTL(header());
        do wizard.roll();
        while (!wizard.state().dice.atTable);
        player.playCareer(wizard, 5000);
        wizard.onChange = nullptr;
        wizard.tableDice = nullptr;
        session.setDice(&dice);
    }
    EXPECT_GT(cancels, 100);
    for (const char* kind :
         {"Strength", "Dexterity", "Endurance", "College", "Enlistment", "Duty", "Survival", "Office", "Skill table",
          "Aging", "Reenlistment", "Mustering out", "Material benefit", "Cash benefit"}) {
        const bool seen = std::any_of(cancelledKinds.begin(), cancelledKinds.end(),
                                      [&](const std::string& what) { return what.rfind(kind, 0) == 0; });
        EXPECT_TRUE(seen) << kind;
    }
}

TEST_F(TableDiceTest, ACancelAtRollKeepsTheCharacterBeforeAndItsBoldLines) {
    // A character on screen with its bold term line; Roll on typed dice is
    // cancelled at the third characteristic.
    dice.dice({3, 4, 2, 5, 6, 1, 4, 4, 2, 2, 5, 5});
    wizard.roll();
    Module1::AddToLog(session, "Term 1 Assignment 1");
    Module1::BoldLastLogLine(session);
    const Snapshot before = snapshot(wizard);
    int asks = 0;
    TableDice table([&](int count, const RollPurpose&) -> std::optional<std::vector<int>> {
        if (++asks == 3) return std::nullopt;
        return std::vector<int>(static_cast<std::size_t>(count), 3);
    });
    wizard.tableDice = &table;
    wizard.rollAtTable = true;
    wizard.roll();
    EXPECT_EQ(asks, 3);
    EXPECT_EQ(snapshot(wizard), before);
    EXPECT_FALSE(wizard.state().dice.atTable);
    // Nothing was rolled at random in the cancelled roll's place.
    EXPECT_EQ(dice.remaining(), 0u);
    wizard.tableDice = nullptr;
    session.setDice(&dice);
}

TEST_F(TableDiceTest, TheMarkTravelsThroughFileExportTextBlockAndResumeRecord) {
    TableDice table([](int count, const RollPurpose&) { return std::vector<int>(static_cast<std::size_t>(count), 4); });
    wizard.tableDice = &table;
    wizard.rollAtTable = true;
    wizard.roll();
    ASSERT_TRUE(wizard.state().dice.atTable);
    EXPECT_EQ(splitLines(log().text()).front(), kTableDiceLogLine);
    EXPECT_NE(share::characterTextBlock(session).find("dice rolled at the table"), std::string::npos);
    EXPECT_NE(share::characterJson(session, "1/1/27").find("\"dice_rolled_at_table\": true"), std::string::npos);

    // The resume record keeps the mode; a record without its line (any other
    // character's, or one written before the mode) reads as random dice.
    const std::string record = encodeResume(captureResume(wizard));
    EXPECT_NE(record.find("\ndice=table\n"), std::string::npos);
    const auto decoded = decodeResume(record);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->state.dice.atTable);
    std::string other = record;
    other.erase(other.find("dice=table\n"), 11);
    ASSERT_TRUE(decodeResume(other));
    EXPECT_FALSE(decodeResume(other)->state.dice.atTable);
    std::string wrong = record;
    wrong.replace(wrong.find("dice=table"), 10, "dice=paper");
    EXPECT_FALSE(decodeResume(wrong));

    // The file: written with the mark, read back with it; a file without it
    // opens as a character of random dice.
    const auto file = folder / "typed.vcr3";
    ASSERT_TRUE(charfile::saveCharacter(session, file.string(), "1/1/27"));
    wizard.rollAtTable = false;
    wizard.tableDice = nullptr;
    session.setDice(&dice);
    dice.dice({3, 4, 2, 5, 6, 1, 4, 4, 2, 2, 5, 5});
    wizard.roll();
    EXPECT_FALSE(wizard.state().dice.atTable);
    ASSERT_TRUE(FileModule::DoOpen(session, file.string(), [this] { wizard.resetData(); }));
    EXPECT_TRUE(wizard.state().dice.atTable);
    const std::string bytes = readBytes(file);
    const auto plain = folder / "plain.vcr3";
    {
        std::ofstream out(plain, std::ios::binary);
        out << withoutTableMarks(bytes);
    }
    ASSERT_TRUE(FileModule::DoOpen(session, plain.string(), [this] { wizard.resetData(); }));
    EXPECT_FALSE(wizard.state().dice.atTable);
    EXPECT_EQ(share::characterTextBlock(session).find("dice rolled"), std::string::npos);
    EXPECT_EQ(share::characterJson(session, "1/1/27").find("dice_rolled_at_table"), std::string::npos);
}

TEST_F(TableDiceTest, AResumedEntryReplaysTheTypedDiceThenAsksForTheNext) {
    // The click is cut short at its third roll; the dice typed before it are
    // handed back, and the same click asks for the third roll again.
    std::vector<std::string> asked;
    TableDice table([&](int count, const RollPurpose& purpose) -> std::optional<std::vector<int>> {
        asked.push_back(describeRoll(count, purpose));
        return std::vector<int>(static_cast<std::size_t>(count), 5);
    });
    std::vector<int> kept;
    table.beforeAsking = [&](const std::vector<int>& typed) { kept = typed; };
    wizard.tableDice = &table;
    wizard.rollAtTable = true;
    wizard.roll();
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked[2], "Endurance: roll 2D");

    asked.clear();
    table.replay({1, 2, 3, 4});
    wizard.roll();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.front(), "Endurance: roll 2D");
    EXPECT_EQ(header().text(HeaderField::Str), "3");
    EXPECT_EQ(header().text(HeaderField::Dex), "7");
    EXPECT_EQ(header().text(HeaderField::End), "A");
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5, 5, 5}));
    wizard.tableDice = nullptr;
    session.setDice(&dice);
}

TEST(RollPurposeTest, DescribesTheRollAndItsChance) {
    struct Case {
        int count;
        RollPurpose purpose;
        std::string text;
        std::optional<double> chance;
    };
    const Case cases[] = {
        {2, RollPurpose::atLeast("Survival", 6, 1, "to survive"), "Survival: roll 2D, 6+ to survive (DM +1 applied)",
         30.0 / 36},
        {2, RollPurpose::atLeast("Enlistment", 7, 3, "to enlist", "DM +1 for Intelligence 6+, +2 for Strength 8+"),
         "Enlistment: roll 2D, 7+ to enlist (DM +1 for Intelligence 6+, +2 for Strength 8+)", 33.0 / 36},
        {2, RollPurpose::atLeast("Promotion", 14, 0, "to be promoted"), "Promotion: roll 2D, 14+ to be promoted", 0.0},
        {2, RollPurpose::atLeast("Promotion", 2, 1, "to be promoted"),
         "Promotion: roll 2D, 2+ to be promoted (DM +1 applied)", 1.0},
        {1, RollPurpose{"Draft", "4 to be drafted into Zelvars", 4, 4}, "Draft: roll 1D, 4 to be drafted into Zelvars",
         1.0 / 6},
        {1, RollPurpose{"Skill table Zelvar Life", "", 0, 0}, "Skill table Zelvar Life: roll 1D", std::nullopt},
        {2, RollPurpose{}, "Roll 2D", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describeRoll(c.count, c.purpose), c.text);
        const auto chance = successChance(c.count, c.purpose);
        ASSERT_EQ(chance.has_value(), c.chance.has_value()) << c.text;
        if (chance) {
            EXPECT_NEAR(*chance, *c.chance, 1e-12) << c.text;
        }
    }
}

TEST(ListedDiceTest, GivesTheListThenTheFallbackAndKeepsNamesOnTheFallback) {
    ScriptedDice fallback;
    fallback.dice({6, 6, 1});
    ListedDice listed({2, 3, 4}, fallback);
    EXPECT_TRUE(listed.userDice());
    EXPECT_EQ(listed.rollDice(2, {}), 5);
    EXPECT_EQ(listed.rollDie(), 6);  // a die outside the rules: never the list's
    EXPECT_EQ(listed.rollDice(2, {}), 4 + 6);
    EXPECT_FALSE(listed.userDice());
    EXPECT_EQ(listed.used(), 3u);
    EXPECT_EQ(listed.rollDice(1, {}), 1);
    EXPECT_EQ(fallback.remaining(), 0u);
}

TEST_F(TableDiceTest, BatchDiceFileIsReadOrRefusedWithItsLine) {
    struct Case {
        std::string text;
        std::vector<int> dice;
        std::string error;  // a part of the message; empty when read
    };
    const Case cases[] = {
        {"3\n4\n5\n", {3, 4, 5}, ""},          {"3 4\t5\n\n  6 1\r\n2", {3, 4, 5, 6, 1, 2}, ""},
        {"3\n7\n", {}, "has \"7\" on line 2"}, {"3 4\nx\n", {}, "has \"x\" on line 2"},
        {"34\n", {}, "has \"34\" on line 1"},  {"0", {}, "has \"0\" on line 1"},
        {"\n \n", {}, "holds no dice"},
    };
    for (const Case& c : cases) {
        const auto path = folder / "dice.txt";
        {
            std::ofstream out(path, std::ios::binary);
            out << c.text;
        }
        const auto read = zv::batch::readDiceFile(path.string());
        if (c.error.empty()) {
            ASSERT_TRUE(read) << read.error();
            EXPECT_EQ(read.value(), c.dice);
        } else {
            ASSERT_FALSE(read) << c.text;
            EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
            EXPECT_NE(read.error().find(path.string()), std::string::npos) << read.error();
        }
    }
    EXPECT_FALSE(zv::batch::readDiceFile((folder / "missing.txt").string()));
}

TEST_F(TableDiceTest, BatchDiceReplayTheFirstCharacterThenItsSeededDice) {
    // The first character of a seed, made from the dice its seeded source
    // gives, is the seeded character with the mark; the dice it did not need
    // are left over, and a short list is finished by the seeded dice.
    zv::batch::CareerMaker maker(session);
    // The name is drawn after the career from the seeded dice, which the
    // listed dice leave where they started: it is left out of the files.
    maker.make(99, 1);
    const std::string seededLog = log().text();
    header().setText(HeaderField::Name, "");
    ASSERT_TRUE(charfile::saveCharacter(session, (folder / "seeded.vcr3").string(), "1/1/27"));

    RandomDice same(zv::batch::characterSeeds(99, 1).dice);
    std::vector<int> own;
    for (int i = 0; i < 2000; ++i) own.push_back(same.rollDie());
    maker.make(99, 1, own);
    EXPECT_EQ(log().text(), std::string(kTableDiceLogLine) + "\n" + seededLog);
    header().setText(HeaderField::Name, "");
    ASSERT_TRUE(charfile::saveCharacter(session, (folder / "own.vcr3").string(), "1/1/27"));
    EXPECT_EQ(withoutTableMarks(readBytes(folder / "own.vcr3")), readBytes(folder / "seeded.vcr3"));
    const std::size_t used = maker.listedDiceUsed();
    EXPECT_GT(used, 12u);
    EXPECT_LT(used, own.size());

    // Cut short after the characteristics: the seeded dice go on from their
    // own start, so the rest differs, but the characteristics are the list's.
    own.resize(12);
    std::fill(own.begin(), own.end(), 6);
    maker.make(99, 1, own);
    EXPECT_EQ(maker.listedDiceUsed(), 12u);
    const auto lines = splitLines(log().text());
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], kTableDiceLogLine);
    EXPECT_EQ(lines[2], "Strength=C");
    EXPECT_EQ(lines[7], "Social Standing=C");
    maker.make(99, 2);
    EXPECT_EQ(maker.listedDiceUsed(), 0u);
    EXPECT_EQ(log().text().find(kTableDiceLogLine), std::string::npos);
}

}  // namespace
