// The seven offices of the service, each written once: its name, its branch,
// what its first term's initial training teaches, how the record form
// abbreviates it, and the bonuses that depend on the office. Every rule that
// depends on the office looks it up here (ignoring letter case) rather than
// comparing names.
#pragma once

#include <array>
#include <string>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::rules {

enum class Branch { Field, Bureaucracy };

// What a bonus depends on: the character's value of it reaching `atLeast`.
enum class Measure {
    None,          // no bonus
    Endurance,     // the characteristic
    Intelligence,  // the characteristic
    Education,     // the characteristic
    Terms,         // the term being served
    PilotSkill,    // the level of the Pilot skill
    Commission,    // holding an administrator's commission (atLeast unused)
};

struct Condition {
    Measure measure = Measure::None;
    int atLeast = 0;
};

struct Office {
    const char* name;
    Branch branch;
    const char* trainingSkill;            // taught by the first term's initial training
    const char* formName = nullptr;       // the record form's abbreviation; nullptr: the name whole
    std::array<Condition, 2> survival{};  // +1 on the survival roll for each that holds
    Condition promotion{};                // +1 on the promotion roll
    Condition skillRoll{};                // +1 on the roll for an extra skill in a year of duty
    Condition skillTable{};               // +4 on the die of the office's own skill table

    const char* shortName() const { return formName ? formName : name; }
};

inline constexpr Condition kTermsThreePlus{Measure::Terms, 3};
inline constexpr Condition kCommissioned{Measure::Commission, 0};

// The field branch.
inline constexpr Office kSurvey{.name = "Survey",
                                .branch = Branch::Field,
                                .trainingSkill = "Pilot",
                                .survival = {{{Measure::Endurance, 9}}},
                                .skillRoll = kTermsThreePlus,
                                .skillTable = kTermsThreePlus};
inline constexpr Office kExploration{.name = "Exploration",
                                     .branch = Branch::Field,
                                     .trainingSkill = "Pilot",
                                     .survival = {{{Measure::Endurance, 9}}},
                                     .skillRoll = {Measure::Intelligence, 9},
                                     .skillTable = kTermsThreePlus};
inline constexpr Office kCommunications{.name = "Communications",
                                        .branch = Branch::Field,
                                        .trainingSkill = "Pilot",
                                        .formName = "Comm.",
                                        .survival = {{{Measure::Endurance, 9}, {Measure::PilotSkill, 3}}},
                                        .skillTable = kTermsThreePlus};

// The bureaucracy.
inline constexpr Office kAdministration{.name = "Administration",
                                        .branch = Branch::Bureaucracy,
                                        .trainingSkill = "Administration",
                                        .formName = "Admin.",
                                        .survival = {{{Measure::Intelligence, 9}}},
                                        .skillTable = kCommissioned};
inline constexpr Office kDetachedDuty{.name = "Detached Duty",
                                      .branch = Branch::Bureaucracy,
                                      .trainingSkill = "Administration",
                                      .formName = "Det. Duty",
                                      .survival = {{kCommissioned}},
                                      .skillTable = kCommissioned};
inline constexpr Office kTechnicalServices{.name = "Technical Services",
                                           .branch = Branch::Bureaucracy,
                                           .trainingSkill = "Computer",
                                           .formName = "Tech. Serv.",
                                           .survival = {{{Measure::Education, 10}}},
                                           .skillTable = {Measure::Education, 9}};
inline constexpr Office kOperations{.name = "Operations",
                                    .branch = Branch::Bureaucracy,
                                    .trainingSkill = "Leader",
                                    .survival = {{{Measure::PilotSkill, 2}}},
                                    .promotion = {Measure::Intelligence, 9},
                                    .skillTable = kCommissioned};

inline constexpr std::array<const Office*, 7> kOffices{
    &kSurvey, &kExploration, &kCommunications, &kAdministration, &kDetachedDuty, &kTechnicalServices, &kOperations};

// The office of that name, ignoring letter case; nullptr for any other text
// (no office yet, or one this program does not know).
const Office* findOffice(const std::string& name);

// Whether the character as the store has it now meets the condition; a
// condition of Measure::None never holds, and reads nothing.
bool holds(store::Session& session, const Condition& condition);

}  // namespace zv::rules
