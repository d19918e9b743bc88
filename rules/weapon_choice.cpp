// What the user's weapon choice does: the weapon taken as a benefit, or one
// more level of skill in a weapon already held.
#include "rules/benefits.hpp"

#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"

namespace zv::rules {

void ApplyWeaponChoice(store::Session& session, const WeaponChoice& choice) {
    using namespace Module1;
    if (choice.weapon.empty()) return;
    // The skill may only be raised in a weapon the character holds. A choice
    // that asks for it anyway (the user moved to another weapon after picking
    // the option) takes the weapon instead, so the benefit roll still gives
    // what was picked.
    if (choice.increaseSkill && HasBenefit(session, choice.weapon)) {
        AddSkill(session, choice.weapon);
        AddToLog(session, choice.weapon + " +1");
        return;
    }
    AddBenefit(session, choice.weapon);
    AddToLog(session, "Weapon: " + choice.weapon);
}

}  // namespace zv::rules
