// The random player's choices: header, pages, and the two mid-operation
// dialogs (specific skill, weapon and its option).
#include "batch/random_player.hpp"

#include "store/dice.hpp"

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/session.hpp"

namespace zv::batch {

int RandomPlayer::pick(int n) { return static_cast<int>(store::uniformBelow(engine_, static_cast<std::uint64_t>(n))); }

void RandomPlayer::chooseSexAndHomeTL(PlainHeader& header) {
    header.setSex(coin() ? Sex::Female : Sex::Male);
    // One pick among the rows of the window's menu.
    header.setHomeTechLevel(homeTechLevelAtRow(pick(kHomeTechLevelRows)));
}

void RandomPlayer::answer(store::Session& session, PlainChoices& choices) {
    choices.onSkill = [this](const std::string&, const std::vector<std::string>& skills) {
        return skills[static_cast<size_t>(pick(static_cast<int>(skills.size())))];
    };
    choices.onWeapon = [this, held = &session](WeaponKind, const std::vector<std::string>& weapons) {
        WeaponChoice choice{weapons[static_cast<size_t>(pick(static_cast<int>(weapons.size())))], false};
        // The dialog enables "Increase skill" only for a weapon already held.
        if (Module1::HasBenefit(*held, choice.weapon)) choice.increaseSkill = coin();
        return choice;
    };
}

bool careerOver(const wizard::Wizard& wizard) {
    return wizard.page() == wizard::Page::Final ||
           (wizard.page() == wizard::Page::College && !wizard.state().collegePlacardVisible);
}

CareerEnd RandomPlayer::playCareer(wizard::Wizard& wizard, int maxPresses) {
    for (int presses = 0; !careerOver(wizard); ++presses) {
        if (presses >= maxPresses) return CareerEnd::Stuck;
        if (auto group = wizard.choiceGroupShowing()) {
            const std::vector<int> options = wizard.enabledChoices(*group);
            if (options.empty()) return CareerEnd::Stuck;
            wizard.choose(*group, options[static_cast<size_t>(pick(static_cast<int>(options.size())))]);
        }
        if (auto box = wizard.checkBoxShowing()) wizard.setChecked(*box, coin());
        if (!wizard.continueEnabled()) return CareerEnd::Stuck;
        wizard.pressContinue();
    }
    if (wizard.page() == wizard::Page::College) return CareerEnd::FailedDraft;
    // Death is the one way to the final page that does not pass mustering out.
    const std::string log = Module1::LogText(wizard.session());
    return log.find("\nCharacter suffered death\n") != std::string::npos ? CareerEnd::Died : CareerEnd::Completed;
}

}  // namespace zv::batch
