// The walk counts like an odometer over the dice a path actually rolled, so a
// path that needs fewer dice counts once, with its own larger chance.
#include "odds/dice_walk.hpp"

#include <algorithm>

namespace zv::odds {

int DiceWalk::rollDie() {
    const int index = position_++;
    if (index < static_cast<int>(fixed_.size())) return fixed_[static_cast<size_t>(index)];
    const int walkedIndex = index - static_cast<int>(fixed_.size());
    if (walkedIndex < static_cast<int>(walked_.size())) return walked_[static_cast<size_t>(walkedIndex)];
    if (walkedIndex >= depth_) throw WalkEnd{};
    walked_.push_back(1);
    return 1;
}

void DiceWalk::startRoll(int dice) {
    const int walkedIndex = position_ - static_cast<int>(fixed_.size());
    if (walkedIndex >= 0 && walkedIndex + dice > depth_) throw WalkEnd{};
}

bool DiceWalk::nextPath() {
    // A path cut short by the walk's end asked for one die more than it got.
    const int walkedRolled = std::min(position_ - static_cast<int>(fixed_.size()), static_cast<int>(walked_.size()));
    walked_.resize(static_cast<size_t>(walkedRolled > 0 ? walkedRolled : 0));
    while (!walked_.empty() && walked_.back() == 6) walked_.pop_back();
    if (walked_.empty()) return false;
    ++walked_.back();
    return true;
}

double DiceWalk::weight() const {
    double weight = 1.0;
    for (int i = static_cast<int>(fixed_.size()); i < position_ && i - static_cast<int>(fixed_.size()) < depth_; ++i)
        weight /= 6.0;
    return weight;
}

std::vector<int> DiceWalk::dice() const {
    std::vector<int> dice(fixed_.begin(),
                          fixed_.begin() + std::min<size_t>(fixed_.size(), static_cast<size_t>(position_)));
    for (int i = 0; i < position_ - static_cast<int>(fixed_.size()) && i < static_cast<int>(walked_.size()); ++i)
        dice.push_back(walked_[static_cast<size_t>(i)]);
    return dice;
}

}  // namespace zv::odds
