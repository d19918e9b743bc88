// A dice source that walks every outcome of the dice, one path per run of an
// action: the odds replay the real rules once for each way the dice can fall.
#pragma once

#include <vector>

#include "store/dice.hpp"

namespace zv::odds {

// Thrown by the walk when an action asks for more dice than the question
// needs; the scratch run catches it and ends that path there.
struct WalkEnd {};

class DiceWalk : public store::DiceSource {
public:
    // The first `fixed` dice are given as they are (a path through earlier
    // rolls); the next `depth` dice are walked over all their faces.
    DiceWalk(std::vector<int> fixed, int depth) : fixed_(std::move(fixed)), depth_(depth) {}

    int rollDie() override;
    // A roll that would need more walked dice than are left ends the path
    // before its first die: a path is never cut half-way through a roll, so
    // where it stopped tells all its dice did.
    void startRoll(int dice) override;

    // Before each run of the action.
    void startPath() { position_ = 0; }
    // After the run: moves to the next path; false when every path is done.
    bool nextPath();
    // The chance of the path just run: 1/6 for each walked die it rolled.
    double weight() const;
    // The dice the path just run rolled, fixed ones included.
    std::vector<int> dice() const;

private:
    std::vector<int> fixed_;
    int depth_;
    std::vector<int> walked_;  // the faces of the walked dice on this path
    int position_ = 0;         // dice rolled in this run
};

}  // namespace zv::odds
