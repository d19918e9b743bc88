// Opening character files: the round trip, what each value restores into,
// and the values the file leaves alone.
#include <gtest/gtest.h>

#include <chrono>

#include "charfile/open_character.hpp"
#include "charfile/save_character.hpp"
#include "rules/module_state.hpp"
#include "store/store_keys.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"
#include "wizard/reset_character.hpp"

using namespace Module1;
namespace key = zv::store::key;
using namespace zv::test::charfile;
using zv::HeaderField;
using zv::charfile::saveCharacter;

// Adds to the core fixture a way to open hand-made files and to read the three store lists as
// "name=count" text, so a whole list is checked in one comparison.
class CharfileOpen : public zv::test::CoreFixture {
protected:
    // Writes the hand-made file and opens it with the core's own reset.
    void open(const FileParts& parts) {
        // Every call writes the same file name, so a test that opens inside a loop overwrites the
        // previous case's file.
        const auto path = folder / "in.vcr3";
        writeBytes(path, parts.text());
        // A failed ASSERT here returns only from this helper, so the calling test still runs its
        // own checks after a failed open.
        const auto result = FileModule::DoOpen(session, path.string(), [&] { zv::wizard::ResetCharacter(session); });
        ASSERT_TRUE(result.ok()) << result.error();
    }
    // Each row becomes "name=count" in the order the store returns it; for example, two Pilot
    // skill rows collapse into "Pilot=2".
    std::vector<std::string> skills() { return rowsText(zv::store::skillRows(session)); }
    std::vector<std::string> benefits() { return rowsText(zv::store::benefitRows(session)); }
    std::vector<std::string> assignments() { return rowsText(zv::store::assignmentRows(session)); }
};

TEST_F(CharfileOpen, SavingAnOpenedCharacterGivesTheSameBytes) {
    makeSampleCharacter(session);
    const auto first = folder / "first.vcr3";
    ASSERT_TRUE(saveCharacter(session, first.string(), kGoldenDate).ok());

    // Something else in the window before the open, which must all go.
    zv::wizard::ResetCharacter(session);
    // Each value set here lives in a different place: a store integer, a skill row, header text,
    // the tech level, the log and the term's duty assignment. The reset given to the open has to
    // clear every one of them.
    SaveInt(session, key::kStrength, 3);
    AddSkill(session, "Brawling");
    header().setText(HeaderField::Name, "Someone Else");
    header().setHomeTechLevel(7);
    AddToLog(session, "Age=18");
    Term(session).dutyAssignment = "Mission";

    // The open must call the reset exactly once.
    int resets = 0;
    const auto result = FileModule::DoOpen(session, first.string(), [&] {
        ++resets;
        zv::wizard::ResetCharacter(session);
    });
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(resets, 1);
    // The file carries no duty assignment, so it stays as the reset left it.
    EXPECT_EQ(Term(session).dutyAssignment, "");

    const auto second = folder / "second.vcr3";
    ASSERT_TRUE(saveCharacter(session, second.string(), kGoldenDate).ok());
    // Both saves use kGoldenDate, so any byte that differs means some value was lost or altered
    // between the save and the open.
    EXPECT_EQ(readBytes(second), readBytes(first));
    EXPECT_TRUE(failures().empty());
}

TEST_F(CharfileOpen, EveryValueGoesToItsPlaceAndTheRestStaysReset) {
    makeSampleCharacter(session);
    const auto path = folder / "sample.vcr3";
    ASSERT_TRUE(saveCharacter(session, path.string(), kGoldenDate).ok());
    zv::wizard::ResetCharacter(session);
    // Term, assignment and office are not in the file, so these values must come back as the reset
    // leaves them: 0, 0 and empty.
    SaveInt(session, key::kTerm, 3);
    SaveInt(session, key::kAssignment, 2);
    SaveStr(session, key::kOffice, "Survey");
    ASSERT_TRUE(FileModule::DoOpen(session, path.string(), [&] { zv::wizard::ResetCharacter(session); }).ok());

    const std::pair<const char*, int> ints[] = {{key::kStrength, 7},      {key::kDexterity, 10}, {key::kEndurance, 8},
                                                {key::kIntelligence, 11}, {key::kEducation, 9},  {key::kSocial, 12},
                                                {key::kAge, 34},          {key::kCash, 25000},   {key::kRank, 4},
                                                {key::kTerm, 0},          {key::kAssignment, 0}};
    for (const auto& [key, value] : ints) EXPECT_EQ(GetInt(session, key), value) << key;
    // makeSampleCharacter sets every flag, so every one must return true.
    for (const char* key : key::kFlags) EXPECT_TRUE(GetBool(session, key)) << key;
    EXPECT_EQ(GetStr(session, key::kOffice), "") << "the office is not in the store after an open";
    // The sample never sets the Str, Dex or Soc header text, so these fields come from the file.
    // There a stat is one digit past 9: dexterity 10 reads "A" and social 12 reads "C".
    const std::pair<HeaderField, const char*> fields[] = {{HeaderField::Name, kSampleName},
                                                          {HeaderField::Nobility, "Knight"},
                                                          {HeaderField::Str, "7"},
                                                          {HeaderField::Dex, "A"},
                                                          {HeaderField::Soc, "C"},
                                                          {HeaderField::Age, "34"},
                                                          {HeaderField::Office, "Administration"},
                                                          {HeaderField::Term, "4"},
                                                          {HeaderField::Rank, "Chief Clerk"}};
    for (const auto& [field, text] : fields) EXPECT_EQ(header().text(field), text) << static_cast<int>(field);
    EXPECT_EQ(header().homeTechLevel(), 12);
    // The sample adds Ship School twice and Administrator once, so a repeated name comes back as
    // one row with its count.
    EXPECT_EQ(assignments(), (std::vector<std::string>{"Ship School=2", "Administrator=1"}));
    EXPECT_EQ(skills(), (std::vector<std::string>{"Pilot=2", "Computer=1", "Gun Combat=1"}));
    EXPECT_EQ(benefits(), (std::vector<std::string>{"Vantrels' Aid=1", "Low Passage=2", "Zelvar Ship=1"}));
    EXPECT_EQ(LogText(session), kSampleLog);
    EXPECT_TRUE(log().boldLines().empty());
    // Both dates are the kGoldenDate passed to the save, not the date of the open.
    EXPECT_EQ(FileModule::Dates(session).creation, kGoldenDate);
    EXPECT_EQ(FileModule::Dates(session).modification, kGoldenDate);
}

// The header keeps the file's text exactly. The stored value is one digit where letters count on
// from 9: "a" or "A" is 10 and "F" is 15. "G", the two characters "10" and an empty string all
// store 0.
TEST_F(CharfileOpen, DigitsKeepTheirTextAndStoreTheirValue) {
    FileParts parts;
    parts.character = R"(str="a" dex="F" end="G" int="10" edu="" soc="0")";
    open(parts);
    const struct {
        HeaderField field;
        const char* key;
        const char* text;
        int value;
    } cases[] = {{HeaderField::Str, key::kStrength, "a", 10}, {HeaderField::Dex, key::kDexterity, "F", 15},
                 {HeaderField::End, key::kEndurance, "G", 0}, {HeaderField::Int, key::kIntelligence, "10", 0},
                 {HeaderField::Edu, key::kEducation, "", 0},  {HeaderField::Soc, key::kSocial, "0", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(header().text(c.field), c.text) << c.key;
        EXPECT_EQ(GetInt(session, c.key), c.value) << c.key;
    }
}

// The eighth character of the UWP sets the level. Levels from 7 up to F, upper or lower case, are
// taken. 6, 0, G and strings too short to have an eighth character leave the previous selection.
TEST_F(CharfileOpen, HomeTechLevelOutsideTheMenuKeepsTheSelection) {
    const struct {
        const char* uwp;
        int level;
    } cases[] = {{"0000000C", 12},
                 {"0000000c", 12},
                 {"0000000A", 10},
                 {"0000000F", 15},
                 {"00000007", 7},
                 {"00000006", 9},
                 {"00000000", 9},
                 {"0000000G", 9},
                 {"0000", 9},
                 {"", 9},
                 {"\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8\xC3\xA8"
                  "9",
                  9}};
    for (const auto& c : cases) {
        // Sets the selection to 9 before each case, so a kept selection shows as 9. The open's
        // reset does not touch the tech level.
        header().setHomeTechLevel(9);
        FileParts parts;
        parts.homeWorld = std::string("UWP=\"") + c.uwp + "\"";
        open(parts);
        EXPECT_EQ(header().homeTechLevel(), c.level) << c.uwp;
    }
}

// Only "yes" in any case counts. "Y", an empty value and "Yes " with a trailing space are all
// false. Honors holds only with graduation: "No" then "Yes" clears both. The officer value sets
// the administrator and bureaucracy flags together.
TEST_F(CharfileOpen, FlagsFollowYesIgnoringCase) {
    const struct {
        const char *grad, *honors, *officer;
        bool college, honorsFlag, officerFlag;
    } cases[] = {{"Yes", "Yes", "Yes", true, true, true},
                 {"yes", "YES", "yEs", true, true, true},
                 {"No", "Yes", "No", false, false, false},
                 {"Yes", "No", "", true, false, false},
                 {"Y", "", "Yes ", false, false, false}};
    for (const auto& c : cases) {
        FileParts parts;
        // Replacing the whole character part also drops the default name and stats, which this
        // test does not check.
        parts.character = std::string("college_grad=\"") + c.grad + "\" college_honors=\"" + c.honors + "\"";
        parts.service = std::string("officer=\"") + c.officer + "\"";
        open(parts);
        EXPECT_EQ(GetBool(session, key::kCollege), c.college) << c.grad;
        EXPECT_EQ(GetBool(session, key::kHonors), c.honorsFlag) << c.grad << " " << c.honors;
        EXPECT_EQ(GetBool(session, key::kAdministrator), c.officerFlag) << c.officer;
        EXPECT_EQ(GetBool(session, key::kBureaucracy), c.officerFlag) << c.officer;
    }
}

// After a save and an open, bureaucracy without administrator comes back with both flags false.
TEST_F(CharfileOpen, ABureaucratWhoWasNoOfficerComesBackInFieldService) {
    SaveBool(session, key::kBureaucracy, true);
    SaveBool(session, key::kAdministrator, false);
    const auto path = folder / "clerk.vcr3";
    ASSERT_TRUE(saveCharacter(session, path.string(), kGoldenDate).ok());
    ASSERT_TRUE(FileModule::DoOpen(session, path.string(), [&] { zv::wizard::ResetCharacter(session); }).ok());
    EXPECT_FALSE(GetBool(session, key::kBureaucracy));
    EXPECT_FALSE(GetBool(session, key::kAdministrator));
}

// The Pilot entries add up: 3 + 1 = 4. Levels of 0, -2, "x" or none add nothing. " 2 " with spaces
// still reads as 2. A count of 0 or -1 in the other lists is dropped as well.
TEST_F(CharfileOpen, CountsOfZeroOrLessOrNoNumberRestoreNothing) {
    FileParts parts;
    parts.skills = R"(<skill name="Pilot" level="3"/><skill name="Gambling" level="0"/>)"
                   R"(<skill name="Brawling" level="-2"/><skill name="Medic" level="x"/><skill name="Jack"/>)"
                   R"(<skill name="Vacc Suit" level=" 2 "/><skill name="Pilot" level="1"/>)";
    parts.assignments = R"(<assignment name="Ship School" number="0"/><assignment name="Zero-G School" number="1"/>)";
    parts.possessions = R"(<possession name="Blade" number="-1"/><possession name="Low Passage" number="3"/>)";
    open(parts);
    EXPECT_EQ(skills(), (std::vector<std::string>{"Pilot=4", "Vacc Suit=2"}));
    EXPECT_EQ(assignments(), (std::vector<std::string>{"Zero-G School=1"}));
    EXPECT_EQ(benefits(), (std::vector<std::string>{"Low Passage=3"}));
}

TEST_F(CharfileOpen, TheShipComesBackOnceAndTheLogAsSaved) {
    FileParts parts;
    parts.character = R"(int="1" edu="1")";  // skill limit 2, passed by the skills below
    parts.skills = R"(<skill name="Pilot" level="3"/>)";
    // Ship names match ignoring case, and counts 2 + 1 still give a single ship of count 1.
    parts.possessions = R"(<possession name="Zelvar Ship" number="2"/><possession name="zelvar ship" number="1"/>)";
    parts.log = R"(text="Benefit: Zelvar Ship&#10;")";
    open(parts);
    EXPECT_EQ(benefits(), (std::vector<std::string>{"Zelvar Ship=1"}));
    EXPECT_EQ(LogText(session), "Benefit: Zelvar Ship\n") << "lines appended while restoring do not survive";
}

// Pilot 2000000000 twice and a count of 99999999999 both stop at 2147483647, the largest int,
// instead of wrapping. The five-second bound fails an open that applies a count one unit at a
// time.
TEST_F(CharfileOpen, HugeCountsRestoreAtOnce) {
    FileParts parts;
    parts.character = R"(int="9" edu="9")";
    parts.skills = R"(<skill name="Pilot" level="2000000000"/><skill name="Pilot" level="2000000000"/>)";
    parts.assignments = R"(<assignment name="Ship School" number="2000000000"/>)";
    parts.possessions = R"(<possession name="Low Passage" number="99999999999"/>)"
                        R"(<possession name="Zelvar Ship" number="2000000000"/>)";
    const auto start = std::chrono::steady_clock::now();
    open(parts);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(skills(), (std::vector<std::string>{"Pilot=2147483647"}));
    EXPECT_EQ(assignments(), (std::vector<std::string>{"Ship School=2000000000"}));
    EXPECT_EQ(benefits(), (std::vector<std::string>{"Low Passage=2147483647", "Zelvar Ship=1"}));
    // The log is the default FileParts text; none of the restored benefits add lines to it.
    EXPECT_EQ(LogText(session), "Age=18\n");
}

TEST_F(CharfileOpen, NamesWithMarkupCharactersAndMultiLineLogsComeBackAsTyped) {
    const std::string name = "Tom & \"Jerry\" <O'Neil> \t end";
    const std::string log = "Age=18\n\tindented line\nwindows line\r\n\nlast line\n";
    header().setText(HeaderField::Name, name);
    AddSkill(session, "Pilot & <Co>");
    SetLogText(session, log);
    const auto path = folder / "escaped.vcr3";
    ASSERT_TRUE(saveCharacter(session, path.string(), kGoldenDate).ok());
    const std::string text = readBytes(path);
    // The save escapes &, " and < > as entities and a tab as &#9;. The apostrophe stays as typed.
    EXPECT_NE(text.find(R"(name="Tom &amp; &quot;Jerry&quot; &lt;O'Neil&gt; &#9; end")"), std::string::npos);
    // Newline and carriage return are written as &#10; and &#13;, so "\r\n" keeps both bytes.
    EXPECT_NE(text.find(R"(&#10;windows line&#13;&#10;&#10;last line&#10;")"), std::string::npos);

    zv::wizard::ResetCharacter(session);
    // Clearing the name first means the name checked after the open can only have come from the
    // file.
    header().setText(HeaderField::Name, "");
    ASSERT_TRUE(FileModule::DoOpen(session, path.string(), [&] { zv::wizard::ResetCharacter(session); }).ok());
    EXPECT_EQ(header().text(HeaderField::Name), name);
    EXPECT_EQ(SkillLevel(session, "Pilot & <Co>"), 1);
    EXPECT_EQ(LogText(session), log);
    // The log has five lines, each ending in a newline: the empty line counts, and the final
    // newline adds no sixth.
    EXPECT_EQ(logLines().size(), 5u);
}

// Missing attributes give empty text. Cash becomes 0 even though it was 50, and the tech level
// keeps 13 because there is no UWP. A skill with no name or level adds nothing, and the creation
// date is empty.
TEST_F(CharfileOpen, MissingAttributesReadAsEmptyText) {
    FileParts parts;
    parts.fileInfo = R"(schema="1")";
    parts.character = "";
    parts.homeWorld = "";
    parts.service = "";
    parts.skills = "<skill/>";
    parts.log = "";
    header().setHomeTechLevel(13);
    SaveInt(session, key::kCash, 50);
    open(parts);
    EXPECT_EQ(header().text(HeaderField::Name), "");
    EXPECT_EQ(header().text(HeaderField::Str), "");
    EXPECT_EQ(GetInt(session, key::kCash), 0);
    EXPECT_EQ(header().homeTechLevel(), 13);
    EXPECT_TRUE(skills().empty());
    EXPECT_EQ(LogText(session), "");
    EXPECT_EQ(FileModule::Dates(session).creation, "");
}

TEST_F(CharfileOpen, ElementNamesAreNotTestedOnlyPositions) {
    FileParts parts;
    parts.root = "anything";
    parts.skills = R"(<skill name="Pilot" level="1"/>)";
    std::string text = parts.text();
    const std::pair<std::string, std::string> renames[] = {
        {"character ", "person "}, {"/character>", "/person>"}, {"world", "planet"}, {"skill", "talent"}};
    // Searching again from the end of the replacement keeps a name from being matched inside its
    // own replacement. "world" also turns "worlds" into "planets".
    for (const auto& [from, to] : renames)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    // No "skill" text is left in the file, so the Pilot row can be found only by where it sits in
    // the file.
    ASSERT_EQ(text.find("skill"), std::string::npos) << text;
    const auto path = folder / "renamed.vcr3";
    writeBytes(path, text);
    EXPECT_TRUE(FileModule::DoOpen(session, path.string(), [&] { zv::wizard::ResetCharacter(session); }).ok()) << text;
    // "Bo" and level 12 are the FileParts defaults, read through the renamed elements.
    EXPECT_EQ(header().text(HeaderField::Name), "Bo");
    EXPECT_EQ(header().homeTechLevel(), 12);
    EXPECT_EQ(skills(), (std::vector<std::string>{"Pilot=1"}));
}

TEST_F(CharfileOpen, AnEmptyPathDoesNothing) {
    makeSampleCharacter(session);
    const Snapshot before = snapshot(session);
    bool reset = false;
    // An empty path counts as success, yet the reset is never called and nothing in the snapshot
    // changes.
    EXPECT_TRUE(FileModule::DoOpen(session, "", [&] { reset = true; }).ok());
    EXPECT_FALSE(reset);
    EXPECT_EQ(snapshot(session), before);
}
