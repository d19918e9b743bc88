// Names compare ignoring case exactly as SQLite's NOCASE does, in any locale:
// under Turkish, where the C library keeps 'I' apart from 'i', the rules and
// the store still see "ZELVAR SHIP" as "Zelvar Ship".
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cctype>

#include "charfile/open_character.hpp"
#include "core/same_text.hpp"
#include "core/ascii_case.hpp"
#include "store/character_store.hpp"
#include "tests/support/core_fixture.hpp"
#include "tests/support/test_locale.hpp"

namespace {

// What SQLite itself answers for a = b and a < b under NOCASE.
class NoCase {
public:
    NoCase() {
        sqlite3_open(":memory:", &db_);
        sqlite3_prepare_v2(db_, "SELECT ?1 = ?2 COLLATE NOCASE, ?1 < ?2 COLLATE NOCASE", -1, &stmt_, nullptr);
    }
    ~NoCase() {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    std::pair<bool, bool> equalAndLess(const std::string& a, const std::string& b) {
        sqlite3_reset(stmt_);
        sqlite3_bind_text(stmt_, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt_, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt_);
        return {sqlite3_column_int(stmt_, 0) != 0, sqlite3_column_int(stmt_, 1) != 0};
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class NameCase : public zv::test::CoreFixture {};

TEST_F(NameCase, UnderTurkishNamesStillFoldAsTheDatabaseFoldsThem) {
    zv::test::ScopedLocale turkish("tr_TR.UTF-8", folder);
    if (!turkish.active()) GTEST_SKIP() << "no Turkish locale to test under: " << turkish.problem();
    // Called through a pointer the compiler cannot see through: GCC assumes
    // tolower never returns a capital and would fold the check away.
    int (*volatile lower)(int) = ::tolower;
    ASSERT_EQ(lower('I'), 'I') << "the locale in force should be the one that keeps 'I' apart";

    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"ZELVAR SHIP", "Zelvar Ship", true},
        {"ADMIN RANK", "admin rank", true},
        {"Intelligence", "iNTELLIGENCE", true},
        {"Technical Services", "TECHNICAL SERVICES", true},
        {"Pilot", "Pilots", false},
        {"\xC4\xB0stanbul", "istanbul", false},  // dotted capital I: not ASCII, not folded
        {"\xC3\x89lan", "\xC3\xA9lan", false},   // É and é: NOCASE folds ASCII only
        {"[", "{", false},                       // neighbours of the letters stay apart
        {"@", "`", false},
    };
    NoCase sqlite;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(zv::sameText(c.a, c.b), c.same);
        EXPECT_EQ(sqlite.equalAndLess(c.a, c.b).first, c.same) << "the database agrees";
    }
    // Every pair of single bytes, for equality and for order.
    int disagreements = 0;
    for (int x = 1; x < 256; ++x)
        for (int y = 1; y < 256; ++y) {
            const std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
            const auto [equal, less] = sqlite.equalAndLess(a, b);
            if (zv::equalsIgnoringCase(a, b) != equal || zv::lessIgnoringCase(a, b) != less) ++disagreements;
        }
    EXPECT_EQ(disagreements, 0);

    // A file listing the ship twice in capitals restores one ship.
    zv::charfile::CharacterFile file;
    file.possessions = {{"ZELVAR SHIP", "2"}, {"ZELVAR SHIP", "3"}, {"Low Passage", "2"}};
    zv::charfile::restoreCharacter(session, file);
    EXPECT_EQ(Module1::GetBenefits(session), (std::vector<std::string>{"ZELVAR SHIP-1", "Low Passage-2"}));
}

}  // namespace
