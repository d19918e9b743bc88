// The yearly rolls of a duty: which duty, survival, promotion and the chance
// of an extra skill. Targets come from the rules database, modifiers are
// fixed here.
#include "rules/assignment.hpp"

#include "rules/rules_tables.hpp"
#include "rules/same_text.hpp"
#include "store/character_store.hpp"
#include "store/dice.hpp"

namespace {

// Adjusted roll 2 to 12 in each branch.
constexpr const char* kBureaucracyDuties[] = {"War Mission", "Training", "Base",    "Training",
                                              "Routine",     "Routine",  "Base",    "Mission",
                                              "Mission",     "Mission",  "Special Mission"};
constexpr const char* kFieldDuties[] = {"War Mission", "Training", "Training",        "Base",
                                        "Routine",     "Routine",  "Mission",         "Mission",
                                        "Special Mission", "Special Mission", "Transfer"};

int atLeast(int value, int threshold) { return value >= threshold ? 1 : 0; }

int survivalModifier(const std::string& office) {
    using namespace Module1;
    if (zv::sameText(office, "Survey") || zv::sameText(office, "Exploration"))
        return atLeast(GetInt("Endurance"), 9);
    if (zv::sameText(office, "Communications"))
        return atLeast(GetInt("Endurance"), 9) + atLeast(SkillLevel("Pilot"), 3);
    if (zv::sameText(office, "Administration")) return atLeast(GetInt("Intelligence"), 9);
    if (zv::sameText(office, "Operations")) return atLeast(SkillLevel("Pilot"), 2);
    if (zv::sameText(office, "Technical Services")) return atLeast(GetInt("Education"), 10);
    if (zv::sameText(office, "Detached Duty")) return GetBool("Administrator") ? 1 : 0;
    return 0;
}

int promotionModifier(const std::string& office) {
    return zv::sameText(office, "Operations") ? atLeast(Module1::GetInt("Intelligence"), 9) : 0;
}

int skillModifier(const std::string& office) {
    using namespace Module1;
    if (zv::sameText(office, "Survey")) return atLeast(GetInt("Term"), 3);
    if (zv::sameText(office, "Exploration")) return atLeast(GetInt("Intelligence"), 9);
    return 0;
}

}  // namespace

namespace Module1 {

std::string GetDutyAssignment(int roll) {
    const bool bureaucracy = GetBool("Bureaucracy");
    if (roll < 2 || roll > 12) return "";
    return (bureaucracy ? kBureaucracyDuties : kFieldDuties)[roll - 2];
}

int GetSurvival(const std::string& office, const std::string& assignment) {
    // A failed lookup counts as target 0: the character survives unharmed.
    const int target = zv::rules::survivalTarget(office, assignment).value_or(0);
    const int total = Roll2Dice() + survivalModifier(office);
    if (total > target) return 1;
    if (total == target) return -1;
    return 0;
}

bool GetPromotion(const std::string& office, const std::string& assignment) {
    const int target = zv::rules::promotionTarget(office, assignment).value_or(0);
    if (target == 0) return false;  // no promotion possible: no roll either
    const int modifier = promotionModifier(office);
    return Roll2Dice() + modifier >= target;
}

bool GetSkill(const std::string& office, const std::string& assignment) {
    const int target = zv::rules::skillsTarget(office, assignment).value_or(0);
    if (target == 0) return false;  // no skill this year
    if (target == -1) return true;  // granted without a roll
    const int modifier = skillModifier(office);
    return Roll2Dice() + modifier >= target;
}

}  // namespace Module1
