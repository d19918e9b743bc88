// Inputs that once broke or nearly broke the character file reader are kept in
// tests/data/fuzz-crashes and replayed here with the verdict each must get, so
// a fault cannot come back unnoticed (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <variant>

#include "charfile/character_reader.hpp"

namespace {

namespace fs = std::filesystem;
using zv::charfile::CharacterFile;

const fs::path kFolder = fs::path(ZELVARS_TEST_DATA) / "fuzz-crashes";
const std::string kNotWellFormed = "it is not a well-formed XML document (line ";

// What the reader must make of one kept input: refused, with the message
// beginning with `refusedBecause` after the file's name, or read, with
// `values` checking what it read.
struct Verdict {
    const char* file;
    std::string refusedBecause;
    std::function<void(const CharacterFile&)> values;
};

std::vector<std::string> names(const std::vector<zv::charfile::FileEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries) result.push_back(entry.name);
    return result;
}

// The values of the golden character where a kept input leaves them alone.
void expectGoldenCharacter(const CharacterFile& file) {
    EXPECT_EQ(file.name, "Ad\xC3\xA8le \"Ink\" Quill & <Co>");
    EXPECT_EQ(file.digits, (std::array<std::string, 6>{"7", "A", "8", "B", "9", "C"}));
    EXPECT_EQ(file.homeUWP, "0000000C");
    EXPECT_EQ(file.rank, "Chief Clerk");
    EXPECT_EQ(names(file.skills), (std::vector<std::string>{"Pilot", "Computer", "Gun Combat"}));
    EXPECT_EQ(names(file.possessions), (std::vector<std::string>{"Vantrels' Aid", "Low Passage", "Zelvar Ship"}));
    EXPECT_EQ(file.logText.rfind("Age=18\nStrength=7\n", 0), 0u) << file.logText;
}

const Verdict kVerdicts[] = {
    {"only-the-declaration.vcr3", kNotWellFormed, {}},
    {"truncated-inside-an-attribute.vcr3", kNotWellFormed, {}},
    {"nul-byte-inside.vcr3", kNotWellFormed, {}},
    {"invalid-utf8-in-name.vcr3", kNotWellFormed, {}},
    {"nesting-too-deep.vcr3", kNotWellFormed, {}},
    {"doctype-with-nested-entities.vcr3",
     "it has a document type declaration (<!DOCTYPE>), which no character file has.",
     {}},
    {"log-line-over-the-bound.vcr3", "its creation log has a line longer than 4096 bytes.", {}},
    {"skills-over-the-bound.vcr3", "it lists more than 1000 skills.", {}},
    // With no file information the character is taken for it, and it has no schema.
    {"root-without-file-information.vcr3", "Expected document type: 1, got type: ", {}},
    {"huge-counts.vcr3",
     {},
     [](const CharacterFile& file) {
         // Numbers are kept as the file writes them; restoring reads them leniently.
         EXPECT_EQ(file.cash, "99999999999999999999999999999999");
         EXPECT_EQ(file.terms, "-2147483649");
         EXPECT_EQ(file.skills.at(0).number, "18446744073709551616");
         EXPECT_EQ(file.possessions.at(1).number, "1e400");
     }},
    {"assignments-at-the-bound.vcr3",
     {},
     [](const CharacterFile& file) {
         ASSERT_EQ(file.assignments.size(), 1000u);
         EXPECT_EQ(file.assignments.front().name, "A0");
         EXPECT_EQ(file.assignments.back().name, "Administrator");
         expectGoldenCharacter(file);
     }},
    {"nesting-deep-within-the-limit.vcr3",
     {},
     [](const CharacterFile& file) {
         expectGoldenCharacter(file);
         EXPECT_EQ(file.possessions.at(2).number, "1");
     }},
    {"utf16-with-byte-order-mark.vcr3", {}, expectGoldenCharacter},
    {"comments-and-text-between-elements.vcr3",
     {},
     [](const CharacterFile& file) {
         EXPECT_EQ(file.creationDate, "2/14/26");
         expectGoldenCharacter(file);
     }},
};

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(FuzzReplay, EachKeptInputGetsItsVerdict) {
    for (const Verdict& verdict : kVerdicts) {
        SCOPED_TRACE(verdict.file);
        const fs::path path = kFolder / verdict.file;
        ASSERT_TRUE(fs::is_regular_file(path));
        // The fuzzer's entry point takes the same bytes through the same checks.
        const std::string bytes = bytesOf(path);
        EXPECT_EQ(zv::charfile::fuzzReadBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);

        const auto read = zv::charfile::readCharacterFile(path.string());
        if (verdict.refusedBecause.empty()) {
            ASSERT_TRUE(read.ok()) << read.error();
            verdict.values(read.value());
            continue;
        }
        EXPECT_FALSE(read.ok());
        const std::string expected = verdict.refusedBecause.rfind("Expected", 0) == 0
                                         ? verdict.refusedBecause
                                         : "Could not open \"" + path.string() + "\": " + verdict.refusedBecause;
        EXPECT_EQ(read.error().substr(0, expected.size()), expected) << read.error();
        EXPECT_THROW((void)read.value(), std::bad_variant_access) << "a refused file hands back nothing";
    }
}

// The fuzzer writes each new crashing input into the folder; it fails here
// until it is given a name that says what it is and its verdict above.
TEST(FuzzReplay, EveryKeptInputHasAVerdict) {
    std::set<std::string> judged;
    for (const Verdict& verdict : kVerdicts) judged.insert(verdict.file);
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md") continue;
        EXPECT_TRUE(judged.count(name)) << name << " is kept without a verdict";
    }
}
