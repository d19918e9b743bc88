// The JSON export: read back, it holds what the store, the header and the log
// hold; every document is valid against docs/character.schema.json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "share/export_files.hpp"
#include "share/json_export.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/core/json_schema_check.hpp"
#include "tests/core/share_character_cases.hpp"
#include "tests/support/core_fixture.hpp"

namespace {

using namespace zv;
using namespace zv::store;
using nlohmann::json;
using zv::test::share::characterCases;
using zv::test::share::makeCharacter;
namespace fs = std::filesystem;

// A fixed date, so each document is repeatable and `doc["date"]` can be checked exactly.
constexpr const char* kDate = "12/12/26";

class ShareJsonExport : public zv::test::CoreFixture {
protected:
    // A fresh store for each character, so no list carries over.
    void startOver() {
        // Tearing down removes the folder and store, so the documents are kept in memory and
        // written back for the schema check.
        TearDown();
        SetUp();
    }
};

// Builds the expected array of {name, numberKey} objects in the store's row order. Skills use
// "level" and the other lists use "count".
json entriesOf(const std::vector<store::Entry>& rows, const char* numberKey) {
    json array = json::array();
    for (const auto& row : rows) array.push_back({{"name", row.name}, {numberKey, row.count}});
    return array;
}

TEST_F(ShareJsonExport, ReadBackEachCharacterMatchesTheStoreHeaderAndLog) {
    std::vector<std::string> documents;
    // An index loop because the last case expects a different log.
    for (size_t i = 0; i < characterCases().size(); ++i) {
        const auto& c = characterCases()[i];
        SCOPED_TRACE(c.what);
        startOver();
        makeCharacter(session, c);
        const fs::path path = folder / "character.json";
        ASSERT_TRUE(share::exportJsonFile(session, path.string(), kDate).ok());
        documents.push_back(zv::test::charfile::readBytes(path));
        const json doc = json::parse(documents.back());

        EXPECT_EQ(doc["format"], 1);
        EXPECT_EQ(doc["date"], kDate);
        const char* keys[6] = {key::kStrength,     key::kDexterity, key::kEndurance,
                               key::kIntelligence, key::kEducation, key::kSocial};
        for (const char* key : keys) {
            std::string lower = key;
            // Only the first character changes, taken from upper to lower case to form the JSON
            // member name; this holds only if the key starts with an uppercase letter.
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            EXPECT_EQ(doc["characteristics"][lower], Module1::GetInt(session, key)) << key;
        }
        // For the first case, the text after "Starthane    " gives "274DFD".
        EXPECT_EQ(doc["upp"], c.textBlock.substr(c.textBlock.find("    ") + 4, 6));
        EXPECT_EQ(doc["age"], Module1::GetInt(session, key::kAge));
        EXPECT_EQ(doc["cash"], Module1::GetInt(session, key::kCash));
        EXPECT_EQ(doc["college_graduate"], c.college);
        EXPECT_EQ(doc["college_honors"], c.honors);
        // Only a character holding "Vantrels' Aid" is a member, which among these cases is the
        // fourth.
        EXPECT_EQ(doc["vas_member"], Module1::HasBenefit(session, "Vantrels' Aid"));
        EXPECT_EQ(doc["home_tech_level"], homeTechLevelAtRow(c.homeTLIndex));
        // The home world's code is seven zeros and then a character picked by menu row from
        // "FEDCBA987"; row 3, for example, gives 'C'.
        EXPECT_EQ(doc["worlds"][0]["uwp"], "0000000" + std::string(1, "FEDCBA987"[c.homeTLIndex]));
        const json& career = doc["career"];
        EXPECT_EQ(career["office"], c.office);
        EXPECT_EQ(career["rank"], c.rank);
        EXPECT_EQ(career["rank_number"], Module1::GetInt(session, key::kRank));
        EXPECT_EQ(career["officer"], c.officer);
        // Empty terms export as null, even though the store holds 0.
        if (c.terms.empty())
            EXPECT_TRUE(career["terms"].is_null());
        else
            EXPECT_EQ(career["terms"], Module1::GetInt(session, key::kTerm));
        // Only the second case has "deceased" in its text block.
        EXPECT_EQ(career["deceased"], c.textBlock.find("deceased") != std::string::npos);
        EXPECT_EQ(career["special_assignments"], entriesOf(store::assignmentRows(session), "count"));
        EXPECT_EQ(doc["skills"], entriesOf(store::skillRows(session), "level"));
        EXPECT_EQ(doc["possessions"], entriesOf(store::benefitRows(session), "count"));

        // The log's lines, joined again, are the log (less what a file
        // cannot hold: CR, control characters, bytes that are not UTF-8).
        std::string log;
        // Each array element is one log line, so joining them with newlines rebuilds the log text.
        for (const auto& line : doc["creation_log"]) log += line.get<std::string>() + "\n";
        if (i + 1 < characterCases().size())
            EXPECT_EQ(log, Module1::LogText(session));
        else
            EXPECT_EQ(log, "Age=18\nbad  byte \xEF\xBF\xBD\n");
    }
    // Each start-over took the folder away; the documents go back in for the check.
    std::vector<fs::path> written;
    for (size_t i = 0; i < documents.size(); ++i) {
        written.push_back(folder / ("character-" + std::to_string(i) + ".json"));
        zv::test::charfile::writeBytes(written.back(), documents[i]);
    }
    const auto check = zv::test::checkAgainstSchema(written);
    // Status 0 means every written document passed the schema.
    EXPECT_EQ(check.status, 0) << check.output;
}

// A cut-off sequence ("Cut\xC3") becomes one U+FFFD, and each lone bad byte becomes its own.
TEST_F(ShareJsonExport, NamesKeepTheirQuotesAndLettersAndStrayBytesBecomeReplacements) {
    const struct {
        std::string name, expected;
    } cases[] = {
        {"Ad\xC3\xA8le \"Ink\" Quill & <Co>", "Ad\xC3\xA8le \"Ink\" Quill & <Co>"},
        {"Back\\slash", "Back\\slash"},
        {"Cut\xC3", "Cut\xEF\xBF\xBD"},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& row : cases) {
        session.plain().header.setText(HeaderField::Name, row.name);
        const std::string text = share::characterJson(session, kDate);
        EXPECT_EQ(json::parse(text)["name"], row.expected) << text.substr(0, 120);
    }
    // Quotes are escaped in the text, not dropped or doubled.
    session.plain().header.setText(HeaderField::Name, "Say \"hi\"");
    // The raw string pins the exact text: a colon and space, then backslash-escaped quotes.
    EXPECT_NE(share::characterJson(session, kDate).find(R"("name": "Say \"hi\"")"), std::string::npos);
}

TEST_F(ShareJsonExport, TheSchemaCheckerRefusesADocumentThatBreaksIt) {
    // Guards the check above: a checker that passes everything would hide
    // every fault of the export.
    makeCharacter(session, characterCases().front());
    json doc = json::parse(share::characterJson(session, kDate));
    // Each damage breaks the schema in exactly one way.
    const std::vector<std::pair<const char*, std::function<void(json&)>>> breaks = {
        {"hex digit instead of a number", [](json& d) { d["characteristics"]["strength"] = "A"; }},
        {"characteristic above 15", [](json& d) { d["characteristics"]["social"] = 16; }},
        {"missing log", [](json& d) { d.erase("creation_log"); }},
        {"other format", [](json& d) { d["format"] = 2; }},
        {"skill without level", [](json& d) { d["skills"][0].erase("level"); }},
    };
    std::vector<fs::path> files;
    for (const auto& [what, damage] : breaks) {
        // Each break works on a fresh copy, so every file is wrong in one way only.
        json broken = doc;
        damage(broken);
        files.push_back(folder / (std::string(what) + ".json"));
        std::ofstream(files.back()) << broken.dump();
    }
    const auto check = zv::test::checkAgainstSchema(files);
    // Status 1 is reported when any file fails, and each broken file must be named in the output
    // so none of them passes unnoticed.
    EXPECT_EQ(check.status, 1) << check.output;
    for (const auto& file : files) EXPECT_NE(check.output.find(file.string()), std::string::npos) << file;

    // The undamaged document passes, so the failure above came from the damage and not from the
    // character.
    std::ofstream(folder / "sound.json") << doc.dump();
    EXPECT_EQ(zv::test::checkAgainstSchema({folder / "sound.json"}).status, 0);
}

}  // namespace
