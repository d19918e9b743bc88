// The office a character is assigned to, and the first term's initial
// training in it.
#include "rules/terms.hpp"

#include "rules/characteristics.hpp"
#include "rules/same_text.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"

namespace {

// Two dice, 2 to 12, in each branch.
constexpr const char* kFieldOffices[] = {"Survey",        "Survey",        "Survey",        "Survey",
                                         "Communications", "Communications", "Communications", "Communications",
                                         "Exploration",   "Exploration",   "Exploration"};
constexpr const char* kBureaucracyOffices[] = {"Detached Duty", "Detached Duty", "Technical Services",
                                               "Technical Services", "Operations", "Operations",
                                               "Operations", "Administration", "Administration",
                                               "Administration", "Administration"};

struct Training {
    const char* office;
    const char* skill;
};
constexpr Training kInitialTraining[] = {
    {"Survey", "Pilot"},
    {"Exploration", "Pilot"},
    {"Communications", "Pilot"},
    {"Detached Duty", "Administration"},
    {"Administration", "Administration"},
    {"Technical Services", "Computer"},
    {"Operations", "Leader"},
};

}  // namespace

namespace Module1 {

std::string GetOffice() {
    const int roll = Roll2Dice();
    const bool bureaucracy = GetBool("Bureaucracy");
    return (bureaucracy ? kBureaucracyOffices : kFieldOffices)[roll - 2];
}

void DoInitialTraining(const std::string& office) {
    AddToLog("Assigned to initial training");
    // An office outside the seven teaches nothing, but the year still passes.
    for (const auto& training : kInitialTraining) {
        if (!zv::sameText(training.office, office)) continue;
        AddSkill(training.skill);
        AddToLog(std::string(training.skill) + " +1");
        break;
    }
    IncAge();
    SetTerm(GetInt("Term"), GetInt("Assignment") + 1);
}

}  // namespace Module1
