// Shared ground for the character file tests: a fixed sample character, a
// builder for hand-made files, and a snapshot of everything an open may change.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "charfile/file_dates.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "core/plain_ports.hpp"
#include "store/store_keys.hpp"

namespace zv::test::charfile {

// Reads the whole file as raw bytes. A file that cannot be opened reads as an empty string.
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates any existing file and reports no failure; tests compare the bytes afterwards instead.
inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Taken from the charfile folder under the test data root given by ZELVARS_TEST_DATA.
inline std::filesystem::path goldenPath() {
    return std::filesystem::path(ZELVARS_TEST_DATA) / "charfile" / "golden.vcr3";
}

// Every save in these tests passes this date, so saves of the same character give the same bytes.
inline constexpr const char* kGoldenDate = "2/14/26";
// The quote, ampersand and angle brackets make every save of the sample go through attribute
// escaping.
inline constexpr const char* kSampleName = "Ad\xC3\xA8le \"Ink\" Quill & <Co>";
inline constexpr const char* kSampleLog =
    "Age=18\nStrength=7\nDexterity=A\nTerm 1 Assignment 1\nPilot +1\nPromoted to Chief Clerk\n"
    "Cash benefit: CR25000\nBenefit: Vantrels' Aid\n";

// The character of the golden file: an administrator of rank 4 at home tech
// level 12, with two entries or more in every list.
inline void makeSampleCharacter(store::Session& session) {
    using namespace Module1;
    // Dexterity 10 and social 12 come back in the header as "A" and "C" after a save and an open.
    const std::pair<const char*, int> values[] = {
        {store::key::kStrength, 7},      {store::key::kDexterity, 10}, {store::key::kEndurance, 8},
        {store::key::kIntelligence, 11}, {store::key::kEducation, 9},  {store::key::kSocial, 12},
        {store::key::kAge, 34},          {store::key::kCash, 25000},   {store::key::kRank, 4}};
    for (const auto& [key, value] : values) SaveInt(session, key, value);
    for (const char* key : store::key::kFlags) SaveBool(session, key, true);
    // Repeats raise a count instead of adding a row: Ship School twice becomes Ship School=2.
    for (const char* school : {"Ship School", "Administrator", "Ship School"}) AddSA(session, school);
    for (const char* skill : {"Pilot", "Computer", "Pilot", "Gun Combat"}) AddSkill(session, skill);
    for (const char* benefit : {"Vantrels' Aid", "Low Passage", "Low Passage", "Zelvar Ship"})
        AddBenefit(session, benefit);
    // Only these header fields are set directly; the Str, Dex and Soc texts come from the file
    // after an open.
    PlainHeader& header = session.plain().header;
    header.setText(HeaderField::Name, kSampleName);
    header.setText(HeaderField::Nobility, "Knight");
    header.setText(HeaderField::Age, "34");
    header.setText(HeaderField::Office, "Administration");
    header.setText(HeaderField::Term, "4");
    header.setText(HeaderField::Rank, "Chief Clerk");
    header.setHomeTechLevel(12);
    SetLogText(session, kSampleLog);
}

// A hand-made character file; each part is the XML text of that place.
struct FileParts {
    // The open does not check this name; a test replaces it with "anything".
    std::string root = "character_file";
    std::string fileInfo = R"(schema="1" creation_date="1/1/26" modification_date="1/2/26")";
    // "A" and "B" give intelligence 10 and education 11. Each part goes inside a start tag, so it
    // must be plain attribute text.
    std::string character = R"(name="Bo" noble_title="" str="7" dex="8" end="9" int="A" edu="B" soc="5" age="26" )"
                            R"(college_grad="No" college_honors="No" cash="0")";
    // The eighth character, C, is home tech level 12.
    std::string homeWorld = R"(type="Home" UWP="0000000C")";
    std::string service = R"(name="Zelvars" branch="Survey" terms="2" officer="No" rank="" rank_number="0")";
    // These lists are empty by default, so a file lists nothing unless a test fills them.
    std::string assignments, skills, possessions;
    // &#10; is a newline, so the default log reads "Age=18\n".
    std::string log = R"(text="Age=18&#10;")";

    // Puts the parts into a fixed skeleton. A Discharge world with UWP 00000000 always follows the
    // home world, and the awards element is always empty.
    std::string text() const {
        std::ostringstream out;
        out << "<?xml version=\"1.0\"?>\n<" << root << ">\n<file_info " << fileInfo << "/>\n<character " << character
            << ">\n<worlds><world " << homeWorld << "/><world type=\"Discharge\" UWP=\"00000000\"/></worlds>\n"
            << "<career><service " << service << "><assignments>" << assignments
            << "</assignments><awards/></service></career>\n<skills>" << skills << "</skills>\n<possessions>"
            << possessions << "</possessions>\n<creation_log " << log << "/>\n</character>\n</" << root << ">\n";
        return out.str();
    }
};

// Everything an open may change: store values and lists, header, log, dates.
struct Snapshot {
    // Holds values only, so the defaulted == compares two snapshots field by field.
    std::vector<int> ints;
    std::vector<bool> bools;
    std::string office;
    std::vector<std::string> skills, benefits, assignments;
    std::vector<std::string> header;
    int homeTechLevel = 0;
    std::string log, creationDate, modificationDate;
    bool operator==(const Snapshot&) const = default;
};

// Readable in a failed comparison instead of a byte dump.
inline void PrintTo(const Snapshot& s, std::ostream* out) {
    // Writes each item with a trailing comma. The log is shown only by its size, to keep the
    // failure message short.
    auto join = [](const auto& items) {
        std::ostringstream text;
        for (const auto& item : items) text << item << ",";
        return text.str();
    };
    *out << "{ints " << join(s.ints) << " bools " << join(s.bools) << " office " << s.office << " skills "
         << join(s.skills) << " benefits " << join(s.benefits) << " assignments " << join(s.assignments) << " header "
         << join(s.header) << " TL " << s.homeTechLevel << " dates " << s.creationDate << "/" << s.modificationDate
         << " log " << s.log.size() << " bytes}";
}

// Joins each row's name and count as "name=count", keeping the rows in the order given.
inline std::vector<std::string> rowsText(const std::vector<store::Entry>& rows) {
    std::vector<std::string> result;
    for (const auto& row : rows) result.push_back(row.name + "=" + std::to_string(row.count));
    return result;
}

inline Snapshot snapshot(store::Session& session) {
    using namespace Module1;
    Snapshot s;
    // Values are kept in kIntegers and kFlags order, so two snapshots compare position by
    // position.
    for (const char* key : store::key::kIntegers) s.ints.push_back(GetInt(session, key));
    for (const char* key : store::key::kFlags) s.bools.push_back(GetBool(session, key));
    s.office = GetStr(session, store::key::kOffice);
    s.skills = rowsText(store::skillRows(session));
    s.benefits = rowsText(store::benefitRows(session));
    s.assignments = rowsText(store::assignmentRows(session));
    // Reads header fields by their numbers from 0 to HeaderField::Term, so any field numbered
    // after Term is not captured.
    for (int f = 0; f <= static_cast<int>(HeaderField::Term); ++f)
        s.header.push_back(session.plain().header.text(static_cast<HeaderField>(f)));
    s.homeTechLevel = session.plain().header.homeTechLevel();
    s.log = LogText(session);
    // The dates are part of the snapshot, so an open that fails or does nothing must also leave
    // them unchanged.
    s.creationDate = FileModule::Dates(session).creation;
    s.modificationDate = FileModule::Dates(session).modification;
    return s;
}

}  // namespace zv::test::charfile
