// Applying a rolled table entry to the character, and asking the user for a
// specific skill when the entry names a generic one.
#include "rules/skill_tables.hpp"

#include "rules/characteristics.hpp"
#include "rules/module_state.hpp"
#include "rules/rules_tables.hpp"
#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"

namespace zv::rules {

const std::vector<std::string> kSkillPageGenerics{"Space", "Gun Combat", "Vehicle"};
const std::vector<std::string> kSchoolGenerics{"Space", "Gun Combat", "Vehicle"};
const std::vector<std::string> kMissionGenerics{"Space", "Gun Combat"};
const std::vector<std::string> kAdminRankGenerics{"Gun Combat", "Space"};

void ResolveEntry(store::Session& session, const std::string& entry, const std::vector<std::string>& generics) {
    using namespace Module1;
    // A roll that found no row gives nothing: no nameless skill, no line.
    if (entry.empty()) return;
    if (entry.front() == '+') {
        IncAttribute(session, entry);  // logs its own line
        return;
    }
    std::string skill = entry;
    if (containsText(generics, entry)) {
        Term(session).skillSelection = entry;
        DoSkillPicker(session);
        skill = Term(session).skillSelection;
    }
    AddSkill(session, skill);
    AddToLog(session, skill + " +1");
}

}  // namespace zv::rules

namespace Module1 {

void DoSkillPicker(zv::store::Session& session) {
    const std::string generic = Term(session).skillSelection;
    const std::vector<std::string> skills = GetSkillSet(session, generic);
    // A generic name without specific skills in the rules (or an unreadable
    // rules database) leaves nothing to choose from: the generic name itself
    // is taken as the skill rather than asking with an empty list.
    if (skills.empty()) return;
    std::string chosen = session.ports().choices->pickSpecificSkill(generic, skills);
    if (!chosen.empty()) Term(session).skillSelection = std::move(chosen);
}

}  // namespace Module1
