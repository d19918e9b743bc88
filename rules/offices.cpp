// Looking offices up by name, and the conditions of their bonuses.
#include "rules/offices.hpp"

#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"

namespace zv::rules {

// Linear search over the seven offices; the first match ignoring letter case wins.
const Office* findOffice(const std::string& name) {
    for (const Office* office : kOffices)
        if (sameText(office->name, name)) return office;
    return nullptr;
}

// Each measure reads one store value and compares it with atLeast inclusively, so Endurance 9
// meets a condition of 9. Commission ignores atLeast and reads only the administrator flag.
bool holds(store::Session& session, const Condition& condition) {
    using namespace Module1;
    switch (condition.measure) {
        case Measure::None: return false;
        case Measure::Endurance: return GetInt(session, store::key::kEndurance) >= condition.atLeast;
        case Measure::Intelligence: return GetInt(session, store::key::kIntelligence) >= condition.atLeast;
        case Measure::Education: return GetInt(session, store::key::kEducation) >= condition.atLeast;
        case Measure::Terms: return GetInt(session, store::key::kTerm) >= condition.atLeast;
        case Measure::PilotSkill: return SkillLevel(session, "Pilot") >= condition.atLeast;
        case Measure::Commission: return GetBool(session, store::key::kAdministrator);
    }
    // Reached only by a Measure value outside the enumerators.
    return false;
}

}  // namespace zv::rules
