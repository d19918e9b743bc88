// Dice and characteristic digits.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "store/dice.hpp"
#include "store/hex_digits.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"
#include "store/twister.hpp"

// Values are clamped to 0..15 before the digit is chosen: -1 becomes "0", while 16 and 23 become
// "F".
TEST(HexDigits, ValuesAreClampedAndWrittenInCapitals) {
    const std::pair<long long, const char*> cases[] = {{-1, "0"}, {0, "0"},  {9, "9"},  {10, "A"},
                                                       {12, "C"}, {15, "F"}, {16, "F"}, {23, "F"}};
    for (auto [value, digit] : cases) EXPECT_EQ(Module1::Hx(value), digit) << value;
}

TEST(HexDigits, UnhxReadsOneDigitOfEitherCase) {
    // Only a single hex digit counts; "10", "G", "" and " " all give 0, the same as "0".
    const std::pair<const char*, int> cases[] = {{"0", 0},  {"9", 9}, {"A", 10}, {"F", 15}, {"f", 15},
                                                 {"a", 10}, {"G", 0}, {"10", 0}, {"", 0},   {" ", 0}};
    for (auto [text, value] : cases) EXPECT_EQ(FileModule::unhx(text), value) << text;
}

TEST(HexDigits, IntReadsTheLeadingNumber) {
    // Reading stops at the first non-digit, so "3 terms" gives 3 and "x1" gives 0; values past the
    // int range saturate at its limits.
    const std::pair<const char*, int> cases[] = {{"25000", 25000},
                                                 {"3 terms", 3},
                                                 {"-2", -2},
                                                 {"x1", 0},
                                                 {"", 0},
                                                 {"99999999999", 2147483647},
                                                 {"-99999999999", -2147483647 - 1}};
    for (auto [text, value] : cases) EXPECT_EQ(FileModule::Int(text), value) << text;
}

TEST(Dice, RandomDiceCoverEveryTotalAndNothingElse) {
    zv::store::RandomDice random(42);
    zv::store::Session session(std::make_unique<zv::store::PlainStore>(), "");
    session.setDice(&random);
    std::set<int> one, two;
    // 5000 rolls are enough to hit every total, and set equality also proves no total outside 1–6
    // or 2–12 appears.
    for (int i = 0; i < 5000; ++i) {
        one.insert(Module1::Roll1Die(session));
        two.insert(Module1::Roll2Dice(session));
    }
    EXPECT_EQ(one, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(two, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(Dice, SameSeedSameRolls) {
    zv::store::RandomDice a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.rollDie(), b.rollDie());
}

// The seeded runs' files depend on every number being the standard engine's:
// past the first and later twists of the whole state, for seeds at the edges,
// and after seeding again part-way.
TEST(Dice, TwisterDrawsTheStandardEnginesNumbers) {
    // Edges: 0, 1, 5489 (the standard engine's default seed), a large odd constant and the
    // all-ones maximum.
    const std::uint64_t seeds[] = {0, 1, 5489, 0x9E3779B97F4A7C15ull, ~std::uint64_t{0}};
    for (const std::uint64_t seed : seeds) {
        std::mt19937_64 standard(seed);
        zv::store::Twister64 twister(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(twister(), standard()) << "seed " << seed << ", draw " << i;
        // mt19937_64 keeps 312 words and twists at its midpoint 156, so these counts stop just
        // before, at and just after each boundary before reseeding.
        for (const int drawn : {0, 1, 155, 156, 157, 311, 312, 313, 700}) {
            standard.seed(seed + 1);
            twister.seed(seed + 1);
            for (int i = 0; i < drawn; ++i) ASSERT_EQ(twister(), standard()) << "seed " << seed << ", draw " << i;
            standard.seed(seed);
            twister.seed(seed);
            // Reseeding must restart the sequence exactly, whatever was drawn from the other seed
            // before.
            for (int i = 0; i < 400; ++i) ASSERT_EQ(twister(), standard()) << "seed " << seed << ", again " << i;
        }
    }
}

TEST(Dice, ScriptedDiceGiveTheirValuesAndRefuseToRunDry) {
    zv::store::ScriptedDice scripted;
    // Three two-dice totals and one die are queued, consumed in order by the matching roll calls.
    scripted.twoDice(12).twoDice(2).twoDice(7).die(4);
    zv::store::Session session(std::make_unique<zv::store::PlainStore>(), "");
    session.setDice(&scripted);
    EXPECT_EQ(Module1::Roll2Dice(session), 12);
    EXPECT_EQ(Module1::Roll2Dice(session), 2);
    EXPECT_EQ(Module1::Roll2Dice(session), 7);
    EXPECT_EQ(Module1::Roll1Die(session), 4);
    // A fifth roll finds the script empty and throws rather than inventing a value.
    EXPECT_THROW(Module1::Roll1Die(session), std::logic_error);
}
