// Looking offices up by name, and the conditions of their bonuses.
#include "rules/offices.hpp"

#include "core/same_text.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"

namespace zv::rules {

const Office* findOffice(const std::string& name) {
    for (const Office* office : kOffices)
        if (sameText(office->name, name)) return office;
    return nullptr;
}

bool holds(const Condition& condition) {
    using namespace Module1;
    switch (condition.measure) {
        case Measure::None: return false;
        case Measure::Endurance: return GetInt(key::kEndurance) >= condition.atLeast;
        case Measure::Intelligence: return GetInt(key::kIntelligence) >= condition.atLeast;
        case Measure::Education: return GetInt(key::kEducation) >= condition.atLeast;
        case Measure::Terms: return GetInt(key::kTerm) >= condition.atLeast;
        case Measure::PilotSkill: return SkillLevel("Pilot") >= condition.atLeast;
        case Measure::Commission: return GetBool(key::kAdministrator);
    }
    return false;
}

}  // namespace zv::rules
