// Raising and lowering characteristics, aging, and the noble title.
#include <gtest/gtest.h>

#include <functional>

#include "rules/characteristics.hpp"
#include "store/character_store.hpp"
#include "store/hex_digits.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::HeaderField;
using zv::Sex;
using Lines = std::vector<std::string>;

// Adds nothing to CoreFixture; each test here works through the session, the scripted dice, the
// header, the log and the failure list that it provides.
class Characteristics : public zv::test::CoreFixture {};

// Each case stores a starting value, applies the entry, and checks three things: the stored value,
// the header digit and the one log line. For example, Dex 9 becomes 10 and shows as "A". Edu at 15
// stays 15 yet still logs "Edu +1".
TEST_F(Characteristics, IncreaseRaisesByOneShowsTheDigitAndLogs) {
    const struct {
        const char* entry;
        const char* key;
        HeaderField field;
        int before;
        int after;
        const char* digit;
        const char* line;
    } cases[] = {
        {"+1 Str", key::kStrength, HeaderField::Str, 7, 8, "8", "Str +1"},
        {"+1 Dex", key::kDexterity, HeaderField::Dex, 9, 10, "A", "Dex +1"},
        {"+1 End", key::kEndurance, HeaderField::End, 0, 1, "1", "End +1"},
        {"+2 Int", key::kIntelligence, HeaderField::Int, 5, 6, "6", "Int +1"},  // the amount is not read
        {"+1 Edu", key::kEducation, HeaderField::Edu, 14, 15, "F", "Edu +1"},
        {"+1 Edu", key::kEducation, HeaderField::Edu, 15, 15, "F", "Edu +1"},  // held at 15, still logged
        {"+1 edu", key::kEducation, HeaderField::Edu, 3, 4, "4", "Edu +1"},    // codes ignore letter case
        {"+1 Soc", key::kSocial, HeaderField::Soc, 4, 5, "5", "Soc +1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " from " + std::to_string(c.before));
        // The log is cleared per case so the single expected line belongs to this case alone.
        log().clear();
        // Only the store is seeded and the header digit is never set here, so the header text
        // checked afterwards comes from the increase itself.
        SaveInt(session, c.key, c.before);
        IncAttribute(session, c.entry);
        EXPECT_EQ(GetInt(session, c.key), c.after);
        EXPECT_EQ(header().text(c.field), c.digit);
        EXPECT_EQ(logLines(), Lines{c.line});
    }
    EXPECT_TRUE(failures().empty());
}

// An unknown code, a missing code, an empty entry and a mere prefix of a known code ("St") all
// leave the store untouched and write no log line.
TEST_F(Characteristics, IncreaseWithoutAKnownCodeDoesNothing) {
    for (const char* entry : {"+1 Xyz", "+1", "", "+1 St"}) {
        IncAttribute(session, entry);
        EXPECT_TRUE(logLines().empty()) << entry;
    }
    // Strength is never saved in this test, so it still reads 0 only if "+1 St" was not taken for
    // Str.
    EXPECT_EQ(GetInt(session, key::kStrength), 0);
}

// After "+1 Soc", a new Social of 11 to 15 is looked up as a title for the header's sex, shown and
// logged after the Soc line. A new Social of 10 clears the title. With no sex chosen the field is
// not touched. Social already at 15 stays 15, but its title is looked up and logged again.
TEST_F(Characteristics, SocialRisingToTitledRanksLooksUpTheTitleForTheSelectedSex) {
    const struct {
        Sex sex;
        int before;
        Lines lines;
        const char* title;
    } cases[] = {
        {Sex::Male, 10, {"Soc +1", "Noble Title=Holdwarden"}, "Holdwarden"},
        {Sex::Female, 10, {"Soc +1", "Noble Title=Holdwardess"}, "Holdwardess"},
        {Sex::Female, 14, {"Soc +1", "Noble Title=Solvarchess"}, "Solvarchess"},
        {Sex::Male, 15, {"Soc +1", "Noble Title=Solvarch"}, "Solvarch"},  // logged again at 15
        {Sex::None, 10, {"Soc +1"}, "unchanged"},                         // no sex chosen: no lookup
        {Sex::Male, 9, {"Soc +1"}, ""},                                   // 10 has no title
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Social " + std::to_string(c.before) + " sex " + std::to_string(static_cast<int>(c.sex)));
        log().clear();
        // A marker text that only a skipped lookup leaves in place, so it can be told apart from a
        // title cleared to empty.
        header().setText(HeaderField::Nobility, "unchanged");
        header().setSex(c.sex);
        SaveInt(session, key::kSocial, c.before);
        IncAttribute(session, "+1 Soc");
        EXPECT_EQ(logLines(), c.lines);
        EXPECT_EQ(header().text(HeaderField::Nobility), c.title);
    }
}

// DecAttribute takes a bare code with no amount. It lowers the value by one, stops at zero, shows
// the new value, and logs with an "Aging:" prefix. Lower-case "int" is accepted and logged as
// "Int".
TEST_F(Characteristics, AgingLossLowersByOneToAtLeastZero) {
    const struct {
        const char* code;
        const char* key;
        HeaderField field;
        int before;
        int after;
        const char* line;
    } cases[] = {
        {"Str", key::kStrength, HeaderField::Str, 12, 11, "Aging: Str -1"},
        {"Dex", key::kDexterity, HeaderField::Dex, 0, 0, "Aging: Dex -1"},  // held at 0, still logged
        {"End", key::kEndurance, HeaderField::End, 1, 0, "Aging: End -1"},
        {"int", key::kIntelligence, HeaderField::Int, 10, 9, "Aging: Int -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        log().clear();
        SaveInt(session, c.key, c.before);
        DecAttribute(session, c.code);
        EXPECT_EQ(GetInt(session, c.key), c.after);
        EXPECT_EQ(header().text(c.field), Hx(c.after));
        EXPECT_EQ(logLines(), Lines{c.line});
    }
    // Education and Social Standing do not age.
    SaveInt(session, key::kEducation, 8);
    // Cleared after the seeding so the empty-log check below covers only the two calls.
    log().clear();
    DecAttribute(session, "Edu");
    DecAttribute(session, "Soc");
    EXPECT_EQ(GetInt(session, key::kEducation), 8);
    EXPECT_TRUE(logLines().empty());
}

// IncAge adds one to the age, shows and logs it, then takes two-dice rolls that depend on the age
// reached. A total at or above a characteristic's number costs it. Reaching 34 rolls against 8, 7
// and 8 for Str, Dex and End, so 7, 7, 7 costs only Dex. Reaching 66 adds an Int roll, and a Str
// or End loss there is logged twice. Reaching 74 costs Dex two lines and Int one. Reaching 31, 35,
// 75 or 78 takes no roll.
TEST_F(Characteristics, AgingRollsFollowTheAgeReached) {
    const struct {
        int before;
        std::vector<int> rolls;  // two-dice totals, Str, Dex, End, Int in turn
        Lines losses;
    } cases[] = {
        {30, {}, {}},
        {33, {8, 7, 8}, {"Aging: Str -1", "Aging: Dex -1", "Aging: End -1"}},  // each at its number
        {33, {7, 6, 7}, {}},                                                   // each one short
        {33, {7, 7, 7}, {"Aging: Dex -1"}},                                    // Dex needs only 7
        {34, {}, {}},
        {45, {12, 12, 12}, {"Aging: Str -1", "Aging: Dex -1", "Aging: End -1"}},
        {49, {9, 8, 9}, {"Aging: Str -1", "Aging: Dex -1", "Aging: End -1"}},
        {49, {8, 7, 8}, {}},
        {61, {2, 2, 9}, {"Aging: End -1"}},
        {65, {9, 8, 9, 8}, {"Aging: Str -1", "Aging: Str -1", "Aging: End -1", "Aging: End -1"}},
        {73, {8, 9, 8, 9}, {"Aging: Dex -1", "Aging: Dex -1", "Aging: Int -1"}},
        {74, {}, {}},
        {77, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from age " + std::to_string(c.before));
        log().clear();
        // All four start at 7 so that even a double loss (7 to 5) stays above zero and no loss is
        // hidden by the floor.
        for (const char* key : {key::kStrength, key::kDexterity, key::kEndurance, key::kIntelligence})
            SaveInt(session, key, 7);
        SaveInt(session, key::kAge, c.before);
        for (int total : c.rolls) dice.twoDice(total);
        IncAge(session);
        // Zero left over shows IncAge used every queued total; a case that queues none thereby
        // checks that its age calls for no roll.
        EXPECT_EQ(dice.remaining(), 0u) << "every roll the age calls for, and no more";
        EXPECT_EQ(GetInt(session, key::kAge), c.before + 1);
        EXPECT_EQ(header().text(HeaderField::Age), std::to_string(c.before + 1));
        // The age line comes first, then each loss in roll order.
        Lines expected{"Age=" + std::to_string(c.before + 1)};
        expected.insert(expected.end(), c.losses.begin(), c.losses.end());
        EXPECT_EQ(logLines(), expected);
    }
}

// From age 65 a Str roll of 9 costs two points. Starting from 1, the second point only meets the
// floor, so Str ends at 0 and the header shows "0", yet both loss lines are logged.
TEST_F(Characteristics, DoubleAgingLossStopsAtZero) {
    SaveInt(session, key::kAge, 65);
    SaveInt(session, key::kStrength, 1);
    // The three 2s for Dex, End and Int stay below their numbers, as in the 61 case, so only Str
    // loses.
    dice.twoDice(9).twoDice(2).twoDice(2).twoDice(2);
    IncAge(session);
    EXPECT_EQ(GetInt(session, key::kStrength), 0);
    EXPECT_EQ(header().text(HeaderField::Str), "0");
    EXPECT_EQ(logLines(), (Lines{"Age=66", "Aging: Str -1", "Aging: Str -1"}));
}

// SetNobility takes the sex as text. Social 10 or less clears the title to empty with no log line.
// Social 11 to 15 sets and logs the title for "Male" or "Female". Social 16, or any other sex
// text, leaves the field as it was.
TEST_F(Characteristics, NobleTitleIsClearedAtTenAndShownFromEleven) {
    const struct {
        int social;
        const char* sex;
        const char* title;
        Lines lines;
    } cases[] = {
        {10, "Male", "", {}},
        {2, "Female", "", {}},
        {11, "Male", "Holdwarden", {"Noble Title=Holdwarden"}},
        {13, "Female", "Starthaness", {"Noble Title=Starthaness"}},
        {15, "Female", "Solvarchess", {"Noble Title=Solvarchess"}},
        {16, "Male", "unchanged", {}},  // beyond the ladder: no title to show
        {12, "Other", "unchanged", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.social) + " " + c.sex);
        log().clear();
        // The same marker as above, reset per case so a skipped update is visible.
        header().setText(HeaderField::Nobility, "unchanged");
        SaveInt(session, key::kSocial, c.social);
        SetNobility(session, c.sex);
        EXPECT_EQ(header().text(HeaderField::Nobility), c.title);
        EXPECT_EQ(logLines(), c.lines);
    }
    EXPECT_TRUE(failures().empty());
}

// Each case deletes the row its call reads, then checks the call is silent: no log line, no header
// change and no failure. Rows deleted by earlier cases stay deleted, so later cases run with more
// rows missing.
TEST_F(Characteristics, MissingStoreRowChangesShowsAndLogsNothing) {
    const struct {
        const char* key;
        std::function<void()> call;
    } cases[] = {
        {key::kStrength, [this] { IncAttribute(session, "+1 Str"); }},
        {key::kDexterity, [this] { DecAttribute(session, "Dex"); }},
        {key::kAge, [this] { IncAge(session); }},  // and no aging roll: no dice are scripted
        {key::kSocial, [this] { SetNobility(session, "Male"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // execOn runs the SQL straight on the store file, selecting the row by its Attribute
        // column.
        execOn(storePath, std::string("DELETE FROM Characteristics WHERE Attribute = '") + c.key + "'");
        header().setText(HeaderField::Nobility, "unchanged");
        c.call();
        EXPECT_TRUE(logLines().empty());
        EXPECT_EQ(header().text(HeaderField::Str), "");
        EXPECT_EQ(header().text(HeaderField::Dex), "");
        EXPECT_EQ(header().text(HeaderField::Age), "");
        EXPECT_EQ(header().text(HeaderField::Nobility), "unchanged");
    }
    EXPECT_TRUE(failures().empty());
}

// With the store file removed, each of the four calls reports exactly one failure with the message
// shown, writes no log line and leaves the header empty.
TEST_F(Characteristics, UnreachableStoreIsReportedOnceAndChangesNothing) {
    const std::function<void()> calls[] = {
        [this] { IncAttribute(session, "+1 Soc"); },
        [this] { DecAttribute(session, "Str"); },
        [this] { IncAge(session); },  // no aging roll either
        [this] { SetNobility(session, "Female"); },
    };
    reconnect();
    std::filesystem::remove(storePath);
    for (const auto& call : calls) {
        // Cleared before each call so the count of one holds for that call alone.
        failures().clear();
        call();
        // ASSERT rather than EXPECT, so failures()[0] is never read from an empty list.
        ASSERT_EQ(failures().size(), 1u);
        EXPECT_EQ(failures()[0], "Database Error: 14\n\nunable to open database file");
    }
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(header().text(HeaderField::Soc), "");
    EXPECT_EQ(header().text(HeaderField::Age), "");
}
