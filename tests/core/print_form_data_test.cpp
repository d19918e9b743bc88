// What the record form reads from the header, the real store and the last
// opened file's date, and the value rules it prints them by.
#include <gtest/gtest.h>

#include <algorithm>

#include "charfile/file_dates.hpp"
#include "print/form_data.hpp"
#include "print/form_values.hpp"
#include "print/record_form_layout.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"
#include "wizard/reset_character.hpp"

using zv::HeaderField;
using zv::print::collectFormData;
using zv::print::DrawOp;
using zv::print::FormData;
using zv::test::CoreFixture;
namespace key = zv::store::key;

namespace {

class PrintFormData : public CoreFixture {};

}  // namespace

// The header's text fields reach the form as typed, while the store's skills, assignments and
// benefits come back counted per name and sorted ignoring case.
TEST_F(PrintFormData, ReadsHeaderAndStoreAndSortsTheLists) {
    header().setText(HeaderField::Name, "Ila Venn");
    header().setText(HeaderField::Nobility, "Baroness");
    // The six characteristic digits are joined in this order (Str, Dex, End, Int, Edu, Soc) into
    // the form's one UPP string, so "7", "A", "8", "B", "9", "C" read as "7A8B9C".
    const std::pair<HeaderField, const char*> digits[] = {{HeaderField::Str, "7"}, {HeaderField::Dex, "A"},
                                                          {HeaderField::End, "8"}, {HeaderField::Int, "B"},
                                                          {HeaderField::Edu, "9"}, {HeaderField::Soc, "C"}};
    for (const auto& [field, digit] : digits) header().setText(field, digit);
    header().setText(HeaderField::Age, "34");
    header().setHomeTechLevel(12);
    header().setText(HeaderField::Rank, "Captain");
    // The office is typed in lower case, yet the form still prints its short name "Tech. Serv.":
    // matching ignores case.
    header().setText(HeaderField::Office, "technical services");
    header().setText(HeaderField::Term, "4");
    Module1::SaveBool(session, key::kCollege, true);
    Module1::SaveInt(session, key::kCash, 25000);
    // "Pilot" goes in twice and comes out as "Pilot-2"; lower-case "admin" still sorts first
    // because the sort ignores case.
    for (const char* skill : {"Pilot", "admin", "Pilot", "Gun Combat", "Blade Combat"})
        Module1::AddSkill(session, skill);
    for (const char* sa : {"Survey School", "Command College"}) Module1::AddSA(session, sa);
    for (const char* benefit : {"Low Passage", "Blade", "Low Passage"}) Module1::AddBenefit(session, benefit);

    // The second argument is today's date; no file date has been set, so it is the one printed.
    const FormData data = collectFormData(session, "1/2/26");

    EXPECT_EQ(data.date, "1/2/26");
    EXPECT_EQ(data.name, "Ila Venn");
    EXPECT_EQ(data.nobleTitle, "Baroness");
    EXPECT_EQ(data.upp, "7A8B9C");
    EXPECT_EQ(data.age, "34");
    EXPECT_EQ(data.homeTL, "12");
    EXPECT_EQ(data.rank, "Captain");
    EXPECT_EQ(data.college, "Yes");
    // Honours were never saved, so the form prints "No" rather than leaving the box empty.
    EXPECT_EQ(data.honors, "No");
    EXPECT_EQ(data.office, "Tech. Serv.");
    EXPECT_EQ(data.terms, "4");
    EXPECT_EQ(data.cash, "Cr25000");
    EXPECT_EQ(data.skills, (std::vector<std::string>{"admin-1", "Blade Combat-1", "Gun Combat-1", "Pilot-2"}));
    EXPECT_EQ(data.assignments, (std::vector<std::string>{"Command College-1", "Survey School-1"}));
    EXPECT_EQ(data.benefits, (std::vector<std::string>{"Blade-1", "Low Passage-2"}));
    EXPECT_TRUE(failures().empty());
}

// Right after a new character is started: today's date, the chosen home tech
// level, the fixed answers, and nothing else.
TEST_F(PrintFormData, NewCharacterPrintsAnEmptyForm) {
    // Every value set here before the reset must be gone from the printed form afterwards.
    Module1::SaveInt(session, key::kCash, 500);
    Module1::SaveBool(session, key::kHonors, true);
    Module1::AddSkill(session, "Pilot");
    Module1::AddSA(session, "Survey School");
    Module1::AddBenefit(session, "Blade");
    header().setText(HeaderField::Str, "7");
    header().setText(HeaderField::Office, "Survey");
    // A creation date from an opened file would win over today's date, so the reset must also
    // clear it for "1/2/26" to appear.
    FileModule::Dates(session).creation = "3/4/25";
    header().setHomeTechLevel(7);

    zv::wizard::ResetCharacter(session);
    const std::vector<DrawOp> ops = zv::print::layoutRecordForm(collectFormData(session, "1/2/26"));

    // The values follow the last notice line.
    const auto notice =
        std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.text == zv::print::kNoticeLine2; });
    ASSERT_NE(notice, ops.end());
    // The short alias keeps the expected list below readable; every value is drawn in this style.
    const auto I = zv::print::TextStyle::Italic11;
    // Only these draws come after the notice: the date, the home tech level, the fixed "No"
    // answers and "Zelvars". Any leftover skill, benefit, cash or office would add a draw and fail
    // the comparison.
    EXPECT_EQ(std::vector<DrawOp>(notice + 1, ops.end()), (std::vector<DrawOp>{
                                                              DrawOp::textAt(346, 80, "1/2/26", I),
                                                              DrawOp::textAt(384, 101, "7", I),
                                                              DrawOp::textAt(205, 147, "No", I),
                                                              DrawOp::textAt(271, 147, "No", I),
                                                              DrawOp::textAt(339, 147, "No", I),
                                                              DrawOp::textAt(382, 147, "No", I),
                                                              DrawOp::textAt(68, 170, "Zelvars", I),
                                                              DrawOp::textAt(274, 170, "No", I),
                                                          }));
}

// Box 1: the opened file's creation date wins over today's; a new character
// brings today's back.
TEST_F(PrintFormData, DateOfPreparation) {
    EXPECT_EQ(collectFormData(session, "1/2/26").date, "1/2/26");
    FileModule::Dates(session).creation = "3/4/25";
    // A modification date is set as well, but only the creation date replaces today's.
    FileModule::Dates(session).modification = "5/6/25";
    EXPECT_EQ(collectFormData(session, "1/2/26").date, "3/4/25");
    // The reset drops the file's dates, so today's date comes back.
    zv::wizard::ResetCharacter(session);
    EXPECT_EQ(collectFormData(session, "1/2/26").date, "1/2/26");
}

TEST_F(PrintFormData, CashOnlyAboveZero) {
    // Zero and negative cash leave the box empty. Larger sums print with no thousands separator,
    // as "Cr1234567" shows.
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {-5, ""}, {1, "Cr1"}, {25000, "Cr25000"}, {1234567, "Cr1234567"}};
    for (const auto& [cash, printed] : cases) {
        Module1::SaveInt(session, key::kCash, cash);
        EXPECT_EQ(collectFormData(session, "").cash, printed) << cash;
    }
}

TEST(PrintFormValues, ShortOfficeNamesIgnoreCaseAndLeaveOthersEmpty) {
    // Only a whole name matching one of the known offices, ignoring case, gets a short form. A
    // trailing space, an unknown office, or the short form itself given as input all print
    // nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Administration", "Admin."},
        {"Detached Duty", "Det. Duty"},
        {"Technical Services", "Tech. Serv."},
        {"Operations", "Operations"},
        {"Communications", "Comm."},
        {"Survey", "Survey"},
        {"Exploration", "Exploration"},
        {"EXPLORATION", "Exploration"},
        {"detached duty", "Det. Duty"},
        {"", ""},
        {"Scouting", ""},
        {"Survey ", ""},
        {"Admin.", ""},
    };
    for (const auto& [office, printed] : cases) EXPECT_EQ(zv::print::shortOfficeName(office), printed) << office;
}

TEST(PrintFormValues, HomeTechLevelIsTheMenuItemText) {
    // 7, 12 and 15 print as their digits, while 0, 6 and 16 print nothing.
    const std::pair<int, const char*> cases[] = {{15, "15"}, {12, "12"}, {7, "7"}, {0, ""}, {6, ""}, {16, ""}};
    for (const auto& [level, printed] : cases) EXPECT_EQ(zv::print::homeTLText(level), printed) << level;
}

// Letters compare ignoring case; entries differing only in case keep a fixed
// order (upper first); text beyond ASCII comes after all ASCII.
TEST(PrintFormValues, SortOrder) {
    // The literal is split after its hex escapes because "c" is a hex digit and would otherwise be
    // read into the escape. "Pilot-1" before "pilot-1" shows upper case first when names differ
    // only in case. "Gun Combat-1" before "Gun-1" follows because a space sorts before a hyphen.
    EXPECT_EQ(
        zv::print::sortedForForm({"\xc3\x89"
                                  "cole-1",
                                  "pilot-1", "Blade-1", "Pilot-1", "admin-2", "Admin-1", "Gun Combat-1", "Gun-1"}),
        (std::vector<std::string>{"Admin-1", "admin-2", "Blade-1", "Gun Combat-1", "Gun-1", "Pilot-1", "pilot-1",
                                  "\xc3\x89"
                                  "cole-1"}));
}
