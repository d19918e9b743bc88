// Six-sided dice from one replaceable source: random by default, seeded for
// reproducible batch runs, scripted in tests, typed by the user when the dice
// are rolled at the table.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "store/twister.hpp"

namespace zv::store {

class Session;

// A number from 0 to range - 1, each exactly as likely: rejection rather than
// the standard distributions, which give other sequences with other libraries.
inline std::uint64_t uniformBelow(Twister64& engine, std::uint64_t range) {
    const std::uint64_t limit = Twister64::max() - Twister64::max() % range;
    std::uint64_t value;
    do value = engine();
    while (value >= limit);
    return value % range;
}

// What a roll of the rules is for, in the game's words, so that dice typed at
// the table can be asked for with their reason ("Survival: roll 2D, 6+ to
// survive"). The sources that draw the dice themselves ignore it.
struct RollPurpose {
    std::string what;  // "Survival", "Skill table Bureaucracy"
    std::string goal;  // "6+ to survive (DM +1 applied)"; empty for a table roll
    // The natural totals (the dice alone) that succeed, from..to; 0 when the
    // roll picks a row rather than succeeding or failing.
    int successFrom = 0;
    int successTo = 0;

    // Succeeds when the dice plus `modifier` reach `target`.
    static RollPurpose atLeast(std::string what, int target, int modifier, std::string outcome,
                               std::string modifierText = {});
};

// "Survival: roll 2D, 6+ to survive (DM +1 applied)".
std::string describeRoll(int count, const RollPurpose& purpose);
// The chance (0 to 1) that `count` fair dice succeed; nullopt when the roll
// has no success to speak of.
std::optional<double> successChance(int count, const RollPurpose& purpose);

class DiceSource {
public:
    virtual ~DiceSource() = default;
    virtual int rollDie() = 0;  // 1 to 6
    // The dice of one roll of the rules, added up: `count` dice (1 or 2) for
    // `purpose`. By default `count` dice from rollDie(); the purpose is for
    // sources that ask the user. Dice outside the rules (a drawn name) use
    // rollDie() alone.
    virtual int rollDice(int count, const RollPurpose& purpose);
    // Whether the next dice of the rules come from the user (typed at the
    // table or read from a file of their rolls) rather than drawn at random.
    virtual bool userDice() const { return false; }
    // Whether a roll may be refused (the user cancels the entry), in which
    // case rollDice() throws RollCancelled.
    virtual bool mayCancel() const { return false; }
    // A user's action begins (a click): a source that asks the user forgets
    // the dice typed for the action before.
    virtual void startAction() {}
    // Told before the dice of one roll (one die, or the two of a 2d6 roll)
    // are asked for: a source that walks outcomes stops only between rolls.
    virtual void startRoll(int dice) { (void)dice; }
};

// Thrown by a source whose user cancelled a roll: the user's action that
// asked for it is to be undone as a whole, nothing rolled in its place.
struct RollCancelled {};

class RandomDice : public DiceSource {
public:
    RandomDice();  // seeded from the system's entropy
    explicit RandomDice(std::uint64_t seed);
    // Starts again as RandomDice(seed) would.
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    int rollDie() override;

private:
    Twister64 engine_;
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

// Dice typed by the user at the table: every roll of the rules is asked for,
// with its purpose, through `ask`, which returns the dice (each 1 to 6, as
// many as asked) or nullopt when the user cancels. Dice outside the rules
// (a drawn name) stay random.
class TableDice : public DiceSource {
public:
    using Ask = std::function<std::optional<std::vector<int>>(int count, const RollPurpose& purpose)>;
    explicit TableDice(Ask ask);
    int rollDie() override;
    int rollDice(int count, const RollPurpose& purpose) override;
    bool userDice() const override { return true; }
    bool mayCancel() const override { return true; }

    // The dice typed since the last call to startAction(): what a resume
    // hands back through replay() to bring the entry back where it was.
    const std::vector<int>& typedInAction() const { return typed_; }
    void startAction() override {
        typed_.clear();
        if (actionStarting) actionStarting();
    }
    // Called as each user's action begins, before it changes anything.
    std::function<void()> actionStarting;
    // Dice to give out, in order, before asking again.
    void replay(const std::vector<int>& dice);
    // Called with the dice typed so far each time the user is about to be
    // asked, so they can be kept where a crash does not lose them.
    std::function<void(const std::vector<int>&)> beforeAsking;

private:
    Ask ask_;
    RandomDice random_;
    std::deque<int> replay_;
    std::vector<int> typed_;
};

// Dice from a list (a player's own rolls) first, then from a fallback source
// once the list runs out. Dice outside the rules always come from the fallback.
class ListedDice : public DiceSource {
public:
    ListedDice(std::vector<int> dice, DiceSource& fallback);
    int rollDie() override { return fallback_.rollDie(); }
    int rollDice(int count, const RollPurpose& purpose) override;
    bool userDice() const override { return next_ < dice_.size(); }
    std::size_t used() const { return next_; }
    std::size_t size() const { return dice_.size(); }

private:
    std::vector<int> dice_;
    std::size_t next_ = 0;
    DiceSource& fallback_;
};

// The log line that says so, once, at Roll.
inline constexpr const char* kTableDiceLogLine = "Dice rolled at the table";

}  // namespace zv::store

namespace Module1 {
// One roll of the rules, named by its purpose.
int Roll1Die(zv::store::Session& session, const zv::store::RollPurpose& purpose = {});
int Roll2Dice(zv::store::Session& session, const zv::store::RollPurpose& purpose = {});
}  // namespace Module1
