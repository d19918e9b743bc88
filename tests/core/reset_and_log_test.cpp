// Wiping a character, and the in-memory log.
#include <gtest/gtest.h>

#include "charfile/file_dates.hpp"
#include "rules/module_state.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"
#include "wizard/reset_character.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::HeaderField;
using zv::test::CoreFixture;

// CoreFixture supplies the session and the header(), log() and failures() accessors used here.
class ResetAndLog : public CoreFixture {};

TEST_F(ResetAndLog, ResetEmptiesStoreHeaderLogDatesAndTermState) {
    // Every integer key is seeded with 9 and every flag with true, so reading 0 or false
    // afterwards shows the reset cleared it.
    for (const char* key :
         {key::kStrength, key::kSocial, key::kAge, key::kTerm, key::kAssignment, key::kRank, key::kCash})
        SaveInt(session, key, 9);
    for (const char* key : key::kFlags) SaveBool(session, key, true);
    SaveStr(session, key::kOffice, "Survey");
    AddSkill(session, "Pilot");
    AddBenefit(session, "Low Passage");
    AddSA(session, "Ship School");
    header().setText(HeaderField::Str, "9");
    header().setText(HeaderField::Office, "Survey");
    // The name and home tech level are set like the rest, yet both must survive the reset, while
    // Str and Office are emptied.
    header().setText(HeaderField::Name, "Kept");
    header().setHomeTechLevel(12);
    FileModule::Dates(session).creation = "1/2/26";
    Term(session).dutyAssignment = "Mission";
    // The chained assignment sets all four term flags to true at once.
    Term(session).transfer = Term(session).promoted = Term(session).promotionSkill = Term(session).firstTerm = true;
    AddToLog(session, "a line");

    zv::wizard::ResetCharacter(session);

    for (const char* key :
         {key::kStrength, key::kSocial, key::kAge, key::kTerm, key::kAssignment, key::kRank, key::kCash})
        EXPECT_EQ(GetInt(session, key), 0) << key;
    for (const char* key : key::kFlags) EXPECT_FALSE(GetBool(session, key)) << key;
    EXPECT_EQ(GetStr(session, key::kOffice), "");
    EXPECT_TRUE(GetSkills(session).empty());
    EXPECT_TRUE(GetBenefits(session).empty());
    EXPECT_TRUE(GetSAs(session).empty());
    EXPECT_EQ(header().text(HeaderField::Str), "");
    EXPECT_EQ(header().text(HeaderField::Office), "");
    EXPECT_EQ(header().text(HeaderField::Name), "Kept");
    EXPECT_EQ(header().homeTechLevel(), 12);
    EXPECT_EQ(FileModule::Dates(session).creation, "");
    EXPECT_EQ(LogText(session), "");
    EXPECT_EQ(Term(session).dutyAssignment, "");
    EXPECT_FALSE(Term(session).transfer || Term(session).promoted || Term(session).promotionSkill ||
                 Term(session).firstTerm);
    // Any failure recorded during the reset fails the test.
    EXPECT_TRUE(failures().empty());
}

TEST_F(ResetAndLog, LogKeepsLinesAndBoldsTheLastOne) {
    AddToLog(session, "Age=18");
    AddToLog(session, "Term 0 Assignment 0");
    // BoldLastLogLine marks the second line added, which boldLines reports as 1, a zero-based
    // index. LogText ends each added line with a line break.
    BoldLastLogLine(session);
    EXPECT_EQ(LogText(session), "Age=18\nTerm 0 Assignment 0\n");
    EXPECT_EQ(log().boldLines(), (std::set<int>{1}));
    // Replacing the text wholesale drops every bold mark, even on lines that look the same.
    SetLogText(session, "x\ny\n");
    EXPECT_EQ(LogText(session), "x\ny\n");
    EXPECT_TRUE(log().boldLines().empty()) << "text read back has no bold lines";
    // ClearLog leaves an empty string.
    ClearLog(session);
    EXPECT_EQ(LogText(session), "");
}
