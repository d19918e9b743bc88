// The text block: the exact three lines for a table of characters, and the
// text export writing the same block.
#include <gtest/gtest.h>

#include <filesystem>

#include "share/export_files.hpp"
#include "share/text_block.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/core/share_character_cases.hpp"
#include "tests/support/core_fixture.hpp"

namespace {

using namespace zv;
using zv::test::share::characterCases;
using zv::test::share::makeCharacter;

// The core fixture is used as it stands; it supplies the session, the scratch folder and the list
// of recorded failures.
class ShareTextBlock : public zv::test::CoreFixture {};

TEST_F(ShareTextBlock, EachCharacterGivesItsThreeLines) {
    for (const auto& c : characterCases()) {
        SCOPED_TRACE(c.what);
        // A fresh store for each character, so no list carries over.
        TearDown();
        SetUp();
        // The case's character is built in this session, so the block below is read back from the
        // same session.
        makeCharacter(session, c);
        EXPECT_EQ(share::characterTextBlock(session), c.textBlock);
        EXPECT_TRUE(failures().empty());
    }
}

TEST_F(ShareTextBlock, RankOrOfficeAloneStandsWithoutBrackets) {
    share::SharedCharacter c;
    c.name = "Wen Holm";
    c.characteristics = {7, 7, 7, 7, 7, 7};
    const struct {
        std::string rank, office, field;
    } cases[] = {{"Surveyor", "", "    Surveyor\n"}, {"", "Survey", "    Survey\n"}, {"", "", "777777\n"}};
    for (const auto& row : cases) {
        c.rank = row.rank;
        c.office = row.office;
        // Only the first line matters here. find('\n') + 1 keeps the newline, so the field is
        // matched together with its line end. With neither rank nor office, the line ends in the
        // six characteristics, 777777.
        const std::string first = share::textBlock(c).substr(0, share::textBlock(c).find('\n') + 1);
        EXPECT_TRUE(first.ends_with(row.field)) << first;
    }
}

TEST_F(ShareTextBlock, TheTextExportWritesTheBlockAndNamesAFileItCannotWrite) {
    makeCharacter(session, characterCases().front());
    const auto path = folder / "Ilsa.txt";
    ASSERT_TRUE(share::exportTextFile(session, path.string()).ok());
    EXPECT_EQ(zv::test::charfile::readBytes(path), characterCases().front().textBlock);

    // A directory at the target path cannot be written as a file, so the export must refuse, and
    // its error text must contain that path.
    std::filesystem::create_directory(folder / "a-folder");
    const auto refused = share::exportTextFile(session, (folder / "a-folder").string());
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("a-folder"), std::string::npos) << refused.error();
}

}  // namespace
