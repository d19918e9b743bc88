// One character of a seeded run: its own dice and choices from the run's seed
// and its number, rolled and played through the wizard into the bound store.
#pragma once

#include <cstdint>
#include <vector>

#include "batch/random_player.hpp"
#include "store/dice.hpp"
#include "wizard/wizard.hpp"

namespace zv::batch {

// The dice seed and the choice seed of character `index` of the run: each
// character depends on the run's seed and its number only, so character 7 is
// the same whether the run makes ten or a thousand.
struct CharacterSeeds {
    std::uint64_t dice = 0;
    std::uint64_t choices = 0;
};
CharacterSeeds characterSeeds(std::uint64_t runSeed, std::uint64_t index);

// Holds the wizard, the dice and the player for a run. While it lives it owns
// the plain ports of its session (emptied, failures kept quiet) and its dice
// source; it puts back the session's defaults when it goes.
class CareerMaker {
public:
    explicit CareerMaker(store::Session& session);
    ~CareerMaker();
    CareerMaker(const CareerMaker&) = delete;
    CareerMaker& operator=(const CareerMaker&) = delete;

    // Rolls character `index` and plays it to its end, in the store of its
    // session; with `ownDice`, those come first and its seeded
    // dice only once they run out.
    CareerEnd make(std::uint64_t runSeed, std::uint64_t index, const std::vector<int>& ownDice = {});
    // How many of the own dice the last character made used.
    std::size_t listedDiceUsed() const { return listedUsed_; }

    const wizard::Wizard& wizard() const { return wizard_; }
    store::Session& session() const { return session_; }

private:
    store::Session& session_;
    wizard::Wizard wizard_{session_};
    store::RandomDice dice_;
    RandomPlayer player_;
    std::size_t listedUsed_ = 0;
};

}  // namespace zv::batch
