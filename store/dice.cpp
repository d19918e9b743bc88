// Dice rolls.
#include "store/dice.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "store/session.hpp"

namespace zv::store {

RollPurpose RollPurpose::atLeast(std::string what, int target, int modifier, std::string outcome,
                                 std::string modifierText) {
    RollPurpose purpose;
    purpose.what = std::move(what);
    // Example: atLeast("Survival", 6, 1, "to survive") gives "6+ to survive (DM +1 applied)". A
    // non-empty modifierText replaces the DM text.
    purpose.goal = std::to_string(target) + "+ " + outcome;
    if (!modifierText.empty())
        purpose.goal += " (" + modifierText + ")";
    else if (modifier != 0)
        purpose.goal += std::string(" (DM ") + (modifier > 0 ? "+" : "") + std::to_string(modifier) + " applied)";
    // The natural total needed is target minus modifier, so target 6 with DM +1 succeeds on 5 to
    // 12. The floor of 1 keeps successFrom non-zero under a large DM: 6 with DM +8 gives 1.
    purpose.successFrom = std::max(target - modifier, 1);
    purpose.successTo = 12;
    return purpose;
}

std::string describeRoll(int count, const RollPurpose& purpose) {
    // Without a purpose this reads "Roll 2D".
    std::string text = purpose.what.empty() ? std::string("Roll") : purpose.what + ": roll";
    text += " " + std::to_string(count) + "D";
    if (!purpose.goal.empty()) text += ", " + purpose.goal;
    return text;
}

std::optional<double> successChance(int count, const RollPurpose& purpose) {
    // Table rolls, which have successFrom 0, and counts below one have no chance to give.
    if (purpose.successFrom == 0 || count < 1) return std::nullopt;
    // Every way the dice can fall, counted: at most 36 for two dice.
    int ways = 1;
    for (int i = 0; i < count; ++i) ways *= 6;
    int hits = 0;
    for (int way = 0; way < ways; ++way) {
        int total = 0;
        // way is read as a base-6 number, one digit per die. For two dice, way 7 gives faces 2 and
        // 2, a total of 4.
        for (int rest = way, i = 0; i < count; ++i, rest /= 6) total += rest % 6 + 1;
        if (total >= purpose.successFrom && total <= purpose.successTo) ++hits;
    }
    // Example: two dice succeeding from 5 to 12 give 30/36, since only 6 of the 36 ways total 4 or
    // less.
    return static_cast<double>(hits) / ways;
}

int DiceSource::rollDice(int count, const RollPurpose&) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += rollDie();
    return total;
}

RandomDice::RandomDice() : engine_(std::random_device{}()) {}

RandomDice::RandomDice(std::uint64_t seed) : engine_(seed) {}

// uniformBelow keeps a seed's sequence the same with every standard library.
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
    // total 9 gives 6 and 3, total 5 gives 4 and 1, so both dice always lie within 1 to 6.
    const int first = total > 7 ? 6 : total - 1;
    die(first);
    die(total - first);
    return *this;
}

TableDice::TableDice(Ask ask) : ask_(std::move(ask)) {}

// Dice outside the rules are drawn at random, not asked for.
int TableDice::rollDie() { return random_.rollDie(); }

void TableDice::replay(const std::vector<int>& dice) { replay_.assign(dice.begin(), dice.end()); }

int TableDice::rollDice(int count, const RollPurpose& purpose) {
    // A roll is replayed whole or asked for whole: a resume hands back whole rolls.
    if (replay_.size() >= static_cast<std::size_t>(count)) {
        int total = 0;
        for (int i = 0; i < count; ++i) {
            typed_.push_back(replay_.front());
            total += replay_.front();
            replay_.pop_front();
        }
        return total;
    }
    // A remainder too short for this roll is dropped, and the whole roll is asked for.
    replay_.clear();
    // Runs before the ask, which may throw, so the dice typed so far can be kept first.
    if (beforeAsking) beforeAsking(typed_);
    const std::optional<std::vector<int>> dice = ask_(count, purpose);
    if (!dice) throw RollCancelled{};
    if (dice->size() != static_cast<std::size_t>(count))
        throw std::logic_error("the dice entry gave the wrong number of dice");
    int total = 0;
    for (int value : *dice) {
        if (value < 1 || value > 6) throw std::logic_error("the dice entry gave a die outside 1 to 6");
        typed_.push_back(value);
        total += value;
    }
    return total;
}

ListedDice::ListedDice(std::vector<int> dice, DiceSource& fallback) : dice_(std::move(dice)), fallback_(fallback) {}

int ListedDice::rollDice(int count, const RollPurpose&) {
    int total = 0;
    // Each die comes from the list while any remain, then from the fallback, so one roll can mix
    // both when the list runs out in the middle.
    for (int i = 0; i < count; ++i) total += next_ < dice_.size() ? dice_[next_++] : fallback_.rollDie();
    return total;
}

}  // namespace zv::store

namespace Module1 {

int Roll1Die(zv::store::Session& session, const zv::store::RollPurpose& purpose) {
    zv::store::DiceSource& source = session.dice();
    // startRoll comes before the dice, so a source that stops between rolls sees where this roll
    // begins.
    source.startRoll(1);
    return source.rollDice(1, purpose);
}

int Roll2Dice(zv::store::Session& session, const zv::store::RollPurpose& purpose) {
    zv::store::DiceSource& source = session.dice();
    source.startRoll(2);
    return source.rollDice(2, purpose);
}

}  // namespace Module1
