// Six-sided dice from one replaceable source: random by default, seeded for
// reproducible batch runs, scripted in tests.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace zv {

// A number from 0 to range - 1, each exactly as likely: rejection rather than
// the standard distributions, which give other sequences with other libraries.
inline std::uint64_t uniformBelow(std::mt19937_64& engine, std::uint64_t range) {
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
    std::uint64_t value;
    do value = engine();
    while (value >= limit);
    return value % range;
}

class DiceSource {
public:
    virtual ~DiceSource() = default;
    virtual int rollDie() = 0;  // 1 to 6
    // Told before the dice of one roll (one die, or the two of a 2d6 roll)
    // are asked for: a source that walks outcomes stops only between rolls.
    virtual void startRoll(int dice) { (void)dice; }
};

class RandomDice : public DiceSource {
public:
    RandomDice();  // seeded from the system's entropy
    explicit RandomDice(std::uint64_t seed);
    int rollDie() override;

private:
    std::mt19937_64 engine_;
};

// Hands out the dice it was given, in order; running out is a test fault.
class ScriptedDice : public DiceSource {
public:
    int rollDie() override;
    ScriptedDice& die(int value);
    ScriptedDice& dice(std::initializer_list<int> values);
    // Two dice that add up to `total` (2 to 12).
    ScriptedDice& twoDice(int total);
    size_t remaining() const { return queue_.size(); }
    int rolled() const { return rolled_; }

private:
    std::deque<int> queue_;
    int rolled_ = 0;
};

// The source every roll uses; nullptr puts back the default random source.
void setDiceSource(DiceSource* source);
DiceSource& diceSource();

}  // namespace zv

namespace Module1 {
int Roll1Die();
int Roll2Dice();
}  // namespace Module1
