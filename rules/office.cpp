// The office a character is assigned to, and the first term's initial
// training in it.
#include "rules/terms.hpp"

#include "rules/characteristics.hpp"
#include "rules/offices.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/store_keys.hpp"

namespace {

using zv::rules::kAdministration;
using zv::rules::kCommunications;
using zv::rules::kDetachedDuty;
using zv::rules::kExploration;
using zv::rules::kOperations;
using zv::rules::kSurvey;
using zv::rules::kTechnicalServices;

// Two dice, 2 to 12, in each branch.
constexpr const char* kFieldOffices[] = {kSurvey.name,         kSurvey.name,         kSurvey.name,
                                         kSurvey.name,         kCommunications.name, kCommunications.name,
                                         kCommunications.name, kCommunications.name, kExploration.name,
                                         kExploration.name,    kExploration.name};
// Indexed by the roll minus 2: 2 and 3 give Detached Duty, 4 and 5 Technical Services, 6 to 8
// Operations, 9 to 12 Administration. In the field table 2 to 5 give Survey, 6 to 9 Communications
// and 10 to 12 Exploration.
constexpr const char* kBureaucracyOffices[] = {kDetachedDuty.name,      kDetachedDuty.name,   kTechnicalServices.name,
                                               kTechnicalServices.name, kOperations.name,     kOperations.name,
                                               kOperations.name,        kAdministration.name, kAdministration.name,
                                               kAdministration.name,    kAdministration.name};

}  // namespace

namespace Module1 {

// The index is not range-checked, so it relies on Roll2Dice returning 2 to 12.
std::string GetOffice(zv::store::Session& session) {
    const bool bureaucracy = GetBool(session, zv::store::key::kBureaucracy);
    const int roll = Roll2Dice(
        session, {"Office", bureaucracy ? "on the bureaucracy's office table" : "on the field office table", 0, 0});
    return (bureaucracy ? kBureaucracyOffices : kFieldOffices)[roll - 2];
}

// The steps run in a fixed order: the log line, the office's training skill, then a year of age,
// which can bring the aging rolls (reaching 34, for example), and only then the move to the next
// assignment.
void DoInitialTraining(zv::store::Session& session, const std::string& office) {
    AddToLog(session, "Assigned to initial training");
    // An office outside the seven teaches nothing, but the year still passes.
    if (const zv::rules::Office* found = zv::rules::findOffice(office)) {
        AddSkill(session, found->trainingSkill);
        AddToLog(session, std::string(found->trainingSkill) + " +1");
    }
    IncAge(session);
    // Keeps the stored term and moves the assignment counter on by one.
    SetTerm(session, GetInt(session, zv::store::key::kTerm), GetInt(session, zv::store::key::kAssignment) + 1);
}

}  // namespace Module1
