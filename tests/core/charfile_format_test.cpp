// The character file as written: the golden file, the derived values, the
// default file name, the list operations and the cleaning of unsafe text.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include "charfile/character_reader.hpp"
#include "charfile/character_writer.hpp"
#include "charfile/file_format.hpp"
#include "charfile/list_operations.hpp"
#include "charfile/save_character.hpp"
#include "charfile/xml_text.hpp"
#include "store/store_keys.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"
#include "wizard/reset_character.hpp"

using namespace Module1;
namespace key = zv::store::key;
using namespace zv::test::charfile;
using zv::HeaderField;
using zv::charfile::characterFileText;
using zv::charfile::saveCharacter;
using namespace std::string_literals;

// Adds one helper that saves the session and hands back the bytes written.
class CharfileFormat : public zv::test::CoreFixture {
protected:
    // Each call overwrites out.vcr3 in the test folder, writing the given date into the file. A
    // failed save is flagged with its error text, and whatever is on disk is still returned.
    std::string saved(const std::string& date = kGoldenDate) {
        const auto path = folder / "out.vcr3";
        const auto result = saveCharacter(session, path.string(), date);
        EXPECT_TRUE(result.ok()) << result.error();
        return readBytes(path);
    }
};

// A sample character saved with the golden date must equal the golden file exactly.
TEST_F(CharfileFormat, SampleCharacterMatchesTheGoldenFileByteForByte) {
    makeSampleCharacter(session);
    const std::string golden = readBytes(goldenPath());
    // Stops with the golden path in the message when nothing was read, rather than comparing
    // against an empty text.
    ASSERT_FALSE(golden.empty()) << goldenPath();
    EXPECT_EQ(saved(), golden);
}

// The saved file takes both of its dates from the argument. The dates held in the session, and
// everything else the snapshot covers, stay as they were, and no failure is reported.
TEST_F(CharfileFormat, SavingWritesNoLogLineAndKeepsTheOpenedFilesDates) {
    makeSampleCharacter(session);
    // The held creation date differs from the save date and is set before the snapshot, so a save
    // that overwrote it would change the snapshot.
    FileModule::Dates(session).creation = "1/1/20";
    const Snapshot before = snapshot(session);
    const std::string text = saved("3/4/27");
    EXPECT_NE(text.find(R"(creation_date="3/4/27" modification_date="3/4/27")"), std::string::npos);
    EXPECT_EQ(snapshot(session), before);
    EXPECT_TRUE(failures().empty());
}

// A fresh session writes each list and the awards as an empty element rather than leaving them
// out.
TEST_F(CharfileFormat, EmptyListsAndAwardsArePresentAndEmpty) {
    const std::string text = saved();
    for (const char* element : {"<assignments/>", "<awards/>", "<skills/>", "<possessions/>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    EXPECT_NE(text.find(R"(UWP="0000000F")"), std::string::npos) << "first item of the menu is level 15";
}

// Non-officers always get "0". Officer ranks 1 to 9 map to 1, 1, 2, 3, 4, 5, 5, 6, 6. Officer rank
// 0, 10 or -1 leaves the attribute out. The search string includes the neighbouring rank_number
// and academy_grad, so the attribute's position is checked too.
TEST_F(CharfileFormat, SecondRankScaleFollowsOfficerAndRankNumber) {
    const struct {
        bool officer;
        int rank;
        const char* expected;  // nullptr: attribute left out
    } cases[] = {{false, 0, "0"}, {false, 7, "0"}, {false, 12, "0"}, {true, 0, nullptr},  {true, 1, "1"},
                 {true, 2, "1"},  {true, 3, "2"},  {true, 4, "3"},   {true, 5, "4"},      {true, 6, "5"},
                 {true, 7, "5"},  {true, 8, "6"},  {true, 9, "6"},   {true, 10, nullptr}, {true, -1, nullptr}};
    for (const auto& c : cases) {
        // The administrator flag is what the cases call officer.
        SaveBool(session, key::kAdministrator, c.officer);
        SaveInt(session, key::kRank, c.rank);
        const std::string text = saved();
        const std::string rankNumber = "rank_number=\"" + std::to_string(c.rank) + "\"";
        const std::string expected = c.expected
                                         ? rankNumber + " vantrel_rank_number=\"" + c.expected + "\" academy_grad"
                                         : rankNumber + " academy_grad";
        EXPECT_NE(text.find(expected), std::string::npos) << "officer " << c.officer << " rank " << c.rank;
    }
}

// The home world's eight-character UWP carries the tech level in its last place for levels 7 to
// 15; for example, 12 gives "C". Level 6 and kNoHomeTechLevel give all zeros, and the discharge
// world is all zeros in every case.
TEST_F(CharfileFormat, HomeWorldCarriesTheTechLevelAsItsLastDigit) {
    const struct {
        int level;
        const char* uwp;
    } cases[] = {
        {15, "0000000F"}, {12, "0000000C"}, {10, "0000000A"}, {7, "00000007"}, {zv::kNoHomeTechLevel, "00000000"},
        {6, "00000000"}};
    for (const auto& c : cases) {
        header().setHomeTechLevel(c.level);
        const std::string text = saved();
        EXPECT_NE(text.find(std::string("type=\"Home\" sector=\"\" subsector=\"\" hex_number=\"\" UWP=\"") + c.uwp),
                  std::string::npos)
            << c.level;
        EXPECT_NE(text.find(R"(type="Discharge" sector="" subsector="" hex_number="" UWP="00000000")"),
                  std::string::npos);
    }
}

// Store values outside 0 to 15 are clamped and written as one digit: Str 16 and Dex 23 give "F",
// and End -1 gives "0".
TEST_F(CharfileFormat, CharacteristicsComeFromTheStoreClampedToOneDigit) {
    const std::pair<const char*, int> values[] = {{key::kStrength, 16},    {key::kDexterity, 23}, {key::kEndurance, -1},
                                                  {key::kIntelligence, 0}, {key::kEducation, 15}, {key::kSocial, 9}};
    for (const auto& [key, value] : values) SaveInt(session, key, value);
    header().setText(HeaderField::Str, "x");  // the header's digit fields are not the source
    const std::string text = saved();
    EXPECT_NE(text.find(R"(str="F" dex="F" end="0" int="0" edu="F" soc="9")"), std::string::npos) << text;
}

// Honours alone write both college flags as "No"; only once the college flag is also set do both
// read "Yes". VAS membership turns "Yes" once the benefit has been added.
TEST_F(CharfileFormat, HonoursNeedGraduationAndVasMembershipNeedsTheBenefit) {
    SaveBool(session, key::kHonors, true);
    std::string text = saved();
    EXPECT_NE(text.find(R"(college_grad="No" college_honors="No")"), std::string::npos);
    EXPECT_NE(text.find(R"(VAS_member="No")"), std::string::npos);
    AddBenefit(session, "vantrels' aid");
    SaveBool(session, key::kCollege, true);
    text = saved();
    EXPECT_NE(text.find(R"(college_grad="Yes" college_honors="Yes")"), std::string::npos);
    EXPECT_NE(text.find(R"(VAS_member="Yes")"), std::string::npos);
}

// With no name, the file name is the service word plus six characteristic digits in the order Str,
// Dex, End, Int, Edu, Soc; values 7, 10, 8, 11, 9, 6 give "7A8B96". A name replaces all of that,
// with "/" turned into "-". After ResetCharacter the digits are all 0 and the service word is
// "Field" again.
TEST_F(CharfileFormat, DefaultFileNameIsTheNameOrTheServiceAndDigits) {
    using zv::charfile::defaultFileName;
    const std::pair<const char*, int> values[] = {{key::kStrength, 7},      {key::kDexterity, 10}, {key::kEndurance, 8},
                                                  {key::kIntelligence, 11}, {key::kEducation, 9},  {key::kSocial, 6}};
    for (const auto& [key, value] : values) SaveInt(session, key, value);
    EXPECT_EQ(defaultFileName(session), "Zelvar Field Character 7A8B96.vcr3");
    SaveBool(session, key::kBureaucracy, true);
    EXPECT_EQ(defaultFileName(session), "Zelvar Bureaucracy Character 7A8B96.vcr3");
    header().setText(HeaderField::Name, "Ada Quill");
    EXPECT_EQ(defaultFileName(session), "Ada Quill.vcr3");
    header().setText(HeaderField::Name, "AC/DC");
    EXPECT_EQ(defaultFileName(session), "AC-DC.vcr3");
    header().setText(HeaderField::Name, "");
    zv::wizard::ResetCharacter(session);
    EXPECT_EQ(defaultFileName(session), "Zelvar Field Character 000000.vcr3");
}

// Each name appears once. The count is of distinct names, names keep the order in which they were
// first added, and each number is how often that name was added. For example, "Vacc Suit" added
// three times gives 3.
TEST_F(CharfileFormat, ListOperationsGiveCountNamesAndNumbersInRowOrder) {
    for (const char* s : {"Zero-G School", "Ship School", "Zero-G School"}) AddSA(session, s);
    for (const char* s : {"Vacc Suit", "Pilot", "Vacc Suit", "Vacc Suit"}) AddSkill(session, s);
    for (const char* s : {"Low Passage", "Blade", "Low Passage"}) AddBenefit(session, s);
    using namespace FileModule;
    EXPECT_EQ(SACount(session), 2);
    EXPECT_EQ(SANames(session), (std::vector<std::string>{"Zero-G School", "Ship School"}));
    EXPECT_EQ(SANumbers(session), (std::vector<int>{2, 1}));
    EXPECT_EQ(SkillCount(session), 2);
    EXPECT_EQ(SkillNames(session), (std::vector<std::string>{"Vacc Suit", "Pilot"}));
    EXPECT_EQ(SkillNumbers(session), (std::vector<int>{3, 1}));
    EXPECT_EQ(PossessionCount(session), 2);
    EXPECT_EQ(PossessionNames(session), (std::vector<std::string>{"Low Passage", "Blade"}));
    EXPECT_EQ(PossessionNumbers(session), (std::vector<int>{2, 1}));
}

// A list the store cannot read is written empty while the others are still written. The save
// itself succeeds, and the store error goes to the failure list.
TEST_F(CharfileFormat, AListTheStoreCannotReadIsWrittenEmpty) {
    AddSA(session, "Ship School");
    AddBenefit(session, "Blade");
    execOn(storePath, "DROP TABLE Skills");
    const std::string text = saved();
    EXPECT_NE(text.find("<skills/>"), std::string::npos);
    EXPECT_NE(text.find(R"(<assignment name="Ship School" number="1"/>)"), std::string::npos);
    EXPECT_NE(text.find(R"(<possession name="Blade" number="1"/>)"), std::string::npos);
    ASSERT_FALSE(failures().empty());
    // rfind at position 0 checks that the message starts with the prefix.
    EXPECT_EQ(failures().front().rfind("Database Error: ", 0), 0u) << failures().front();
}

// Text that XML cannot hold is cleaned on save so the file reads back. Bytes 0x01, ESC, DEL and
// U+0085 are dropped, leaving "[31m". Byte 0xFF, a lead byte followed by 'm', each of the three
// encoded-surrogate bytes and U+FFFF each become U+FFFD. Tab, CR and LF stay.
TEST_F(CharfileFormat, TextXmlCannotHoldIsCleanedSoTheFileOpensAgain) {
    const std::string name = std::string("Bad\x01") + "\x1B[31m" + "\xFF" + "Na\xC3" + "me\x7F\xC2\x85!";
    // The s suffix keeps the embedded NUL; built from a plain char pointer, the text would end at
    // "nul".
    const std::string log = "one\ttab\r\nnul\0here\n\xED\xA0\x80surrogate\n\xEF\xBF\xBFnonchar\n"s;
    header().setText(HeaderField::Name, name);
    SetLogText(session, log);
    const auto path = folder / "cleaned.vcr3";
    // The control byte at the end of the date is dropped too, as the creation date read back
    // shows.
    ASSERT_TRUE(saveCharacter(session, path.string(), "1/1/26\x02").ok());
    const auto read = zv::charfile::readCharacterFile(path.string());
    ASSERT_TRUE(read.ok()) << read.error();
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(read.value().name, "Bad[31m" + fffd + "Na" + fffd + "me!");
    EXPECT_EQ(read.value().logText, "one\ttab\r\nnulhere\n" + fffd + fffd + fffd + "surrogate\n" + fffd + "nonchar\n");
    EXPECT_EQ(read.value().creationDate, "1/1/26");
}

// cleanXmlText keeps valid UTF-8 unchanged, including tab, LF, CR, "&" and "<". It drops NUL,
// other C0 controls, DEL and U+0080 to U+009F, and turns bad bytes into U+FFFD. An overlong or
// out-of-range sequence yields one U+FFFD per byte. A sequence cut short yields a single U+FFFD
// for the whole stub, and the next character is kept.
TEST(CharfileCleaning, KeepsValidTextAndReplacesOrDropsTheRest) {
    using zv::charfile::cleanXmlText;
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain ASCII & <tags>", "plain ASCII & <tags>"},
        {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
        {"\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x9A\x80", "\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x9A\x80"},  // 2, 3, 4 bytes
        {std::string("a\0b", 3), "ab"},
        {"\x01\x08\x0B\x0C\x1F\x7F", ""},
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\xC2\xA0"},         // C1 controls go, no-break space stays
        {"\xC0\xAF", fffd + fffd},                        // overlong
        {"\xE0\x80\xAF", fffd + fffd + fffd},             // overlong, three bytes
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xF5", fffd},
        {"ab\xE2\x82", "ab" + fffd},  // cut short at the end
        {"\xE2\x82x", fffd + "x"},    // cut short in the middle
        {"\xEF\xBF\xBE", fffd},       // U+FFFE
    };
    for (const auto& c : cases) EXPECT_EQ(cleanXmlText(c.in), c.out) << c.in;
}

// dropLeadingBytes drops at least n bytes and then the rest of that line, so the text starts on a
// whole line: n=1 and n=4 both leave "two\nthree\n", and n=5 leaves "three\n". With no line break
// after the cut, it stops at n bytes ("wo"), moved past a split character. An n beyond the length
// leaves nothing.
TEST(CharfileCleaning, DroppingLeadingBytesKeepsWholeLines) {
    using zv::charfile::dropLeadingBytes;
    EXPECT_EQ(dropLeadingBytes("one\ntwo\nthree\n", 0), "one\ntwo\nthree\n");
    EXPECT_EQ(dropLeadingBytes("one\ntwo\nthree\n", 1), "two\nthree\n");
    EXPECT_EQ(dropLeadingBytes("one\ntwo\nthree\n", 4), "two\nthree\n");
    EXPECT_EQ(dropLeadingBytes("one\ntwo\nthree\n", 5), "three\n");
    EXPECT_EQ(dropLeadingBytes("one\ntwo", 5), "wo");
    EXPECT_EQ(dropLeadingBytes("\xC3\xA8\xC3\xA8", 1), "\xC3\xA8");  // never half a character
    EXPECT_EQ(dropLeadingBytes("abc", 9), "");
}

// A log over the file bound is trimmed from the front: the file fits within kMaxFileBytes, and the
// log read back is a shorter tail of the original that starts on a whole line.
TEST_F(CharfileFormat, ALogTooLargeForTheReaderLosesItsOldestLines) {
    std::string log;
    int lines = 0;
    while (log.size() < zv::charfile::kMaxFileBytes + 1024 * 1024) log += "Line " + std::to_string(lines++) + "\n";
    SetLogText(session, log);
    const auto path = folder / "long.vcr3";
    const auto result = saveCharacter(session, path.string(), kGoldenDate);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_LE(std::filesystem::file_size(path), zv::charfile::kMaxFileBytes);
    const auto read = zv::charfile::readCharacterFile(path.string());
    ASSERT_TRUE(read.ok()) << read.error();
    const std::string& kept = read.value().logText;
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), log.size());
    // compares kept against the last kept.size() bytes of the original log.
    EXPECT_EQ(log.compare(log.size() - kept.size(), kept.size(), kept), 0) << "the end of the log is kept";
    EXPECT_EQ(log[log.size() - kept.size() - 1], '\n') << "the kept part starts with a whole line";
}

// withinLogBounds keeps at most kMaxLogLines lines, dropping the oldest, and cuts each line to
// kMaxLogLineBytes bytes while keeping its line break. A last line without a break counts as a
// line, so most plus "last" loses most's first line.
TEST(CharfileLogBounds, ALogIsCutToWhatTheReaderTakes) {
    using zv::charfile::kMaxLogLineBytes;
    using zv::charfile::kMaxLogLines;
    using zv::charfile::withinLogBounds;
    std::string most, tooMany;
    // Exactly kMaxLogLines lines, each ending in a break.
    for (std::size_t i = 0; i < kMaxLogLines; ++i) most += "L" + std::to_string(i) + "\n";
    // Two lines over the count, so both come off the front and what is left equals most.
    tooMany = "first\nsecond\n" + most;
    const std::string longest(kMaxLogLineBytes, 'x');
    // "è" is two bytes; the cut falls inside the one at the bound.
    const std::string accented = std::string(kMaxLogLineBytes - 1, 'a') + "\xC3\xA8" + "tail";
    struct Case {
        const char* label;
        std::string log, kept;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"within the bounds", "one\ntwo\n", "one\ntwo\n"},
        {"no final line break", "one\ntwo", "one\ntwo"},
        {"the most lines", most, most},
        {"the most lines, the last without a break", most.substr(0, most.size() - 1), most.substr(0, most.size() - 1)},
        {"one line too many, without a break", most + "last", most.substr(most.find('\n') + 1) + "last"},
        {"two lines too many: the oldest go", tooMany, most},
        {"too many, the last without a break", tooMany + "last", most.substr(most.find('\n') + 1) + "last"},
        {"the longest line", longest + "\n", longest + "\n"},
        {"a line too long keeps its beginning", "a\n" + longest + "yz\nb\n", "a\n" + longest + "\nb\n"},
        {"never half a character", accented + "\n", std::string(kMaxLogLineBytes - 1, 'a') + "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(withinLogBounds(c.log), c.kept) << c.label;
}

// A name alone over the file bound cannot be made to fit by trimming the log. The save therefore
// fails with an error naming the path and "too large", and the old file keeps its bytes.
TEST_F(CharfileFormat, ACharacterTooLargeEvenWithoutItsLogIsRefused) {
    header().setText(HeaderField::Name, std::string(zv::charfile::kMaxFileBytes + 1, 'n'));
    const auto path = folder / "huge.vcr3";
    writeBytes(path, "old");
    const auto result = saveCharacter(session, path.string(), kGoldenDate);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(path.string()), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("too large"), std::string::npos) << result.error();
    EXPECT_EQ(readBytes(path), "old");
}

// kMaxListEntries assignments save and read back in full. One more refuses the save with a message
// giving the count, and the earlier file is left byte for byte.
TEST_F(CharfileFormat, ListsBeyondWhatTheReaderTakesAreRefused) {
    const auto path = folder / "schools.vcr3";
    for (std::size_t i = 0; i < zv::charfile::kMaxListEntries; ++i) AddSA(session, "School " + std::to_string(i));
    ASSERT_TRUE(saveCharacter(session, path.string(), kGoldenDate).ok());
    const auto read = zv::charfile::readCharacterFile(path.string());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().assignments.size(), zv::charfile::kMaxListEntries);

    AddSA(session, "One School Too Many");
    const std::string before = readBytes(path);
    const auto result = saveCharacter(session, path.string(), kGoldenDate);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("1001 special assignments"), std::string::npos) << result.error();
    EXPECT_EQ(readBytes(path), before);
}
