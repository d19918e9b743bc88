// The yearly rolls of a duty: which duty, survival, promotion and the chance
// of an extra skill. Targets come from the rules database, the office's
// modifiers from the table of offices.
#include "rules/assignment.hpp"

#include <algorithm>

#include "rules/offices.hpp"
#include "rules/rules_tables.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/dice.hpp"
#include "store/store_keys.hpp"

namespace {

// Adjusted roll 2 to 12 in each branch.
constexpr const char* kBureaucracyDuties[] = {"War Mission", "Training", "Base",           "Training",
                                              "Routine",     "Routine",  "Base",           "Mission",
                                              "Mission",     "Mission",  "Special Mission"};
// Indexed by the adjusted roll minus 2, like the bureaucracy table; only this table has
// "Transfer", at 12, and 10 and 11 both give "Special Mission".
constexpr const char* kFieldDuties[] = {"War Mission",     "Training",        "Training", "Base",
                                        "Routine",         "Routine",         "Mission",  "Mission",
                                        "Special Mission", "Special Mission", "Transfer"};

// Adds 1 for each of the office's two survival conditions that holds. An unused slot is
// Measure::None, which never holds, so Communications with Endurance 9 and Pilot 3 gets +2 and the
// one-condition offices at most +1; an unknown office gets 0.
int survivalModifier(zv::store::Session& session, const std::string& office) {
    const zv::rules::Office* found = zv::rules::findOffice(office);
    if (!found) return 0;
    int modifier = 0;
    for (const zv::rules::Condition& condition : found->survival)
        if (zv::rules::holds(session, condition)) ++modifier;
    return modifier;
}

// 1 only when the office's promotion condition holds; of the seven offices only Operations sets
// one (Intelligence 9), so every other office gets 0.
int promotionModifier(zv::store::Session& session, const std::string& office) {
    const zv::rules::Office* found = zv::rules::findOffice(office);
    return found && zv::rules::holds(session, found->promotion) ? 1 : 0;
}

int skillModifier(zv::store::Session& session, const std::string& office) {
    const zv::rules::Office* found = zv::rules::findOffice(office);
    return found && zv::rules::holds(session, found->skillRoll) ? 1 : 0;
}

}  // namespace

namespace zv::rules {

// Walks the branch's table in roll order, keeping the first of each duty and dropping "Transfer":
// the bureaucracy gives War Mission, Training, Base, Routine, Mission, Special Mission.
std::vector<std::string> survivedDuties(Branch branch) {
    std::vector<std::string> duties;
    for (const char* duty : branch == Branch::Bureaucracy ? kBureaucracyDuties : kFieldDuties)
        if (std::string(duty) != "Transfer" && std::find(duties.begin(), duties.end(), duty) == duties.end())
            duties.push_back(duty);
    return duties;
}

}  // namespace zv::rules

namespace Module1 {

// The branch is read before the range check, so an out-of-range roll still reads the store. A
// field roll of 12 is index 10, "Transfer".
std::string GetDutyAssignment(zv::store::Session& session, int roll) {
    const bool bureaucracy = GetBool(session, zv::store::key::kBureaucracy);
    if (roll < 2 || roll > 12) return "";
    return (bureaucracy ? kBureaucracyDuties : kFieldDuties)[roll - 2];
}

// The modifier is added after the dice: with target 5, a roll of 4 plus a modifier of 1 makes 5,
// which equals the target and so means injured (-1).
int GetSurvival(zv::store::Session& session, const std::string& office, const std::string& assignment) {
    // A failed lookup counts as target 0: the character survives unharmed.
    const int target = zv::rules::survivalTarget(session, office, assignment).value_or(0);
    const int modifier = survivalModifier(session, office);
    const int total =
        Roll2Dice(session, zv::store::RollPurpose::atLeast("Survival", target, modifier, "to survive")) + modifier;
    if (total > target) return 1;
    if (total == target) return -1;
    return 0;
}

// Promoted when dice plus modifier reach the target; equal is enough, unlike survival, where equal
// means injured.
bool GetPromotion(zv::store::Session& session, const std::string& office, const std::string& assignment) {
    const int target = zv::rules::promotionTarget(session, office, assignment).value_or(0);
    if (target == 0) return false;  // no promotion possible: no roll either
    const int modifier = promotionModifier(session, office);
    return Roll2Dice(session, zv::store::RollPurpose::atLeast("Promotion", target, modifier, "to be promoted")) +
               modifier >=
           target;
}

// A target of -1 grants the skill without spending dice; any other target needs dice plus modifier
// at or above it.
bool GetSkill(zv::store::Session& session, const std::string& office, const std::string& assignment) {
    const int target = zv::rules::skillsTarget(session, office, assignment).value_or(0);
    if (target == 0) return false;  // no skill this year
    if (target == -1) return true;  // granted without a roll
    const int modifier = skillModifier(session, office);
    return Roll2Dice(session,
                     zv::store::RollPurpose::atLeast("Extra skill", target, modifier, "for a skill this year")) +
               modifier >=
           target;
}

}  // namespace Module1
