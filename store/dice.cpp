// Dice rolls.
#include "store/dice.hpp"

#include <stdexcept>
#include <string>

namespace zv {

RandomDice::RandomDice() : engine_(std::random_device{}()) {}

RandomDice::RandomDice(std::uint64_t seed) : engine_(seed) {}

int RandomDice::rollDie() { return static_cast<int>(uniformBelow(engine_, 6)) + 1; }

int ScriptedDice::rollDie() {
    if (queue_.empty()) throw std::logic_error("scripted dice ran out after " + std::to_string(rolled_) + " rolls");
    const int value = queue_.front();
    queue_.pop_front();
    ++rolled_;
    return value;
}

ScriptedDice& ScriptedDice::die(int value) {
    if (value < 1 || value > 6) throw std::invalid_argument("a die shows 1 to 6");
    queue_.push_back(value);
    return *this;
}

ScriptedDice& ScriptedDice::dice(std::initializer_list<int> values) {
    for (int v : values) die(v);
    return *this;
}

ScriptedDice& ScriptedDice::twoDice(int total) {
    if (total < 2 || total > 12) throw std::invalid_argument("two dice show 2 to 12");
    const int first = total > 7 ? 6 : total - 1;
    die(first);
    die(total - first);
    return *this;
}

namespace {
DiceSource* current = nullptr;
}

void setDiceSource(DiceSource* source) { current = source; }

DiceSource& diceSource() {
    static RandomDice fallback;
    return current ? *current : fallback;
}

}  // namespace zv

namespace Module1 {

int Roll1Die() {
    zv::DiceSource& source = zv::diceSource();
    source.startRoll(1);
    return source.rollDie();
}

int Roll2Dice() {
    zv::DiceSource& source = zv::diceSource();
    source.startRoll(2);
    const int first = source.rollDie();
    return first + source.rollDie();
}

}  // namespace Module1
