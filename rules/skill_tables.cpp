// Rolling on a skill table: one die, plus 4 when the table's condition holds
// for the character as the store has it now.
#include "rules/skill_tables.hpp"

#include <initializer_list>

#include "rules/offices.hpp"
#include "rules/rules_tables.hpp"
#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/dice.hpp"
#include "store/store_keys.hpp"

namespace {

bool isOneOf(const std::string& table, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (zv::sameText(table, name)) return true;
    return false;
}

bool tableBonusApplies(zv::store::Session& session, const std::string& table) {
    using namespace Module1;
    if (zv::sameText(table, "Zelvar Life")) return GetInt(session, zv::store::key::kStrength) >= 9;
    if (zv::sameText(table, "Field Service")) return zv::rules::holds(session, zv::rules::kTermsThreePlus);
    if (isOneOf(table, {"Bureaucracy", "Mission"})) return zv::rules::holds(session, zv::rules::kCommissioned);
    if (zv::sameText(table, "Admin Rank"))
        return GetBool(session, zv::store::key::kAdministrator) && GetInt(session, zv::store::key::kRank) >= 4;
    // An office's own table.
    if (const zv::rules::Office* office = zv::rules::findOffice(table))
        return zv::rules::holds(session, office->skillTable);
    return false;
}

}  // namespace

namespace Module1 {

std::string GetSkillTableSkill(zv::store::Session& session, const std::string& table) {
    const int modifier = tableBonusApplies(session, table) ? 4 : 0;
    const int roll =
        Roll1Die(session, {"Skill table " + table, modifier ? "on the table (DM +4 applied)" : "on the table", 0, 0}) +
        modifier;  // rolled even when the lookup then fails
    return zv::rules::skillTableEntry(session, table, roll).value_or("");
}

}  // namespace Module1
