// Random careers through the headless wizard: a player that picks among the
// options the pages offer, on seeded dice, until the character is done.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "batch/random_player.hpp"
#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::test;

namespace {

class RandomCareers : public WizardFixture {
protected:
    batch::RandomPlayer player{7};

    // Plays until the wizard reaches the end: the final page, or page 0 left
    // blank by the draft.
    void playToTheEnd() {
        if (player.playCareer(wizard, 400) == batch::CareerEnd::Stuck)
            ADD_FAILURE() << "stuck on page " << wizard.page();
    }
};

TEST_F(RandomCareers, EveryCareerEndsWithSaneValues) {
    RandomDice random(20240611);
    setDiceSource(&random);
    player.answer(choices());

    int mustered = 0;
    std::set<std::pair<int, int>> unlisted;
    Page last = Page::College;
    bool rolling = false;  // Roll shows the college page from anywhere
    wizard.onChange = [&] {
        if (!rolling && wizard.page() != last && !canLeadTo(last, wizard.page()))
            unlisted.insert({pageIndex(last), pageIndex(wizard.page())});
        last = wizard.page();
    };
    for (int career = 0; career < 300; ++career) {
        rolling = true;
        wizard.roll();
        rolling = false;
        last = wizard.page();
        playToTheEnd();
        ASSERT_TRUE(batch::careerOver(wizard)) << "career " << career << " never ended";

        using namespace Module1;
        for (const char* key : {"Strength", "Dexterity", "Endurance", "Intelligence", "Social"}) {
            EXPECT_GE(GetInt(key), 0) << key;
            EXPECT_LE(GetInt(key), 15) << key;
        }
        EXPECT_LE(GetInt("Education"), 16) << "college may take it one past the digit's range";
        EXPECT_LE(GetInt("Term"), 8);
        EXPECT_LE(GetInt("Rank"), 9);
        EXPECT_GE(GetInt("Age"), 18);
        for (const std::string& line : logLines()) EXPECT_FALSE(line.empty());
        if (wizard.state().totalRolls == 0 && wizard.page() == Page::Final &&
            logLines().back().rfind("Press Roll", 0) != 0)
            ++mustered;
    }
    EXPECT_TRUE(failures().empty());
    EXPECT_TRUE(unlisted.empty()) << unlisted.size() << " page changes missing from kPageTransitions, first "
                                  << (unlisted.empty() ? 0 : unlisted.begin()->first) << " -> "
                                  << (unlisted.empty() ? 0 : unlisted.begin()->second);
    EXPECT_GT(mustered, 50) << "most careers reach the mustering-out page";
}

}  // namespace
