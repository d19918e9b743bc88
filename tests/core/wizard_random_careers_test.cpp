// Random careers through the headless wizard: a player that picks among the
// options the pages offer, on seeded dice, until the character is done.
#include <gtest/gtest.h>

#include <random>

#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::test;

namespace {

class RandomCareers : public WizardFixture {
protected:
    // Presses until the wizard reaches the end: the final page, or page 0
    // left blank by the draft. Returns the number of presses.
    int playToTheEnd(std::mt19937& player) {
        int presses = 0;
        while (!(wizard.page() == kFinalPage || (wizard.page() == kCollegePage && !wizard.state().collegePlacardVisible))) {
            if (++presses > 400) return presses;
            if (auto group = wizard.choiceGroupShowing()) {
                const std::vector<int> options = wizard.enabledChoices(*group);
                if (!options.empty()) wizard.choose(*group, options[player() % options.size()]);
            }
            if (auto box = wizard.checkBoxShowing()) wizard.setChecked(*box, player() % 2 == 0);
            if (!wizard.continueEnabled()) {
                ADD_FAILURE() << "stuck on page " << wizard.page();
                return presses;
            }
            wizard.pressContinue();
        }
        return presses;
    }
};

TEST_F(RandomCareers, EveryCareerEndsWithSaneValues) {
    RandomDice random(20240611);
    setDiceSource(&random);
    std::mt19937 player(7);
    choices().onSkill = [&](const std::string&, const std::vector<std::string>& skills) {
        return skills[player() % skills.size()];
    };
    choices().onWeapon = [&](WeaponKind, const std::vector<std::string>& weapons) {
        return WeaponChoice{weapons[player() % weapons.size()], player() % 2 == 0};
    };

    int mustered = 0;
    for (int career = 0; career < 300; ++career) {
        wizard.roll();
        const int presses = playToTheEnd(player);
        ASSERT_LE(presses, 400) << "career " << career << " never ended";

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
        if (wizard.state().totalRolls == 0 && wizard.page() == kFinalPage &&
            logLines().back().rfind("Press Roll", 0) != 0)
            ++mustered;
    }
    EXPECT_TRUE(failures().empty());
    EXPECT_GT(mustered, 50) << "most careers reach the mustering-out page";
}

}  // namespace
