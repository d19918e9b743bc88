// Mustering-out benefits: the cash and material rolls, and what a material
// benefit does to the character.
#include "rules/benefits.hpp"

#include "rules/characteristics.hpp"
#include "rules/rules_tables.hpp"
#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"

namespace Module1 {

std::string GetMaterialBenefit(zv::store::Session& session) {
    const int roll = Roll1Die(
        session, {"Material benefit", "on the benefits table", 0, 0});  // rolled even when the lookup then fails
    return zv::rules::materialBenefit(session, roll).value_or("");
}

int GetCashBenefit(zv::store::Session& session) {
    const bool gambling = HasGambling(session);
    int roll = Roll1Die(
        session, {"Cash benefit", gambling ? "on the cash table (DM +1 for Gambling)" : "on the cash table", 0, 0});
    if (gambling) ++roll;  // Gambling at any level; row 7 needs it
    return zv::rules::cashBenefit(session, roll).value_or(0);
}

}  // namespace Module1

namespace zv::rules {

namespace {

void chooseWeapon(store::Session& session, WeaponKind kind, const std::vector<std::string>& weapons) {
    // With no weapon in the set there is nothing to offer: the roll is spent
    // and nothing is recorded.
    if (weapons.empty()) return;
    ApplyWeaponChoice(session, session.ports().choices->pickWeapon(kind, weapons));
}

}  // namespace

void DoMaterialBenefit(store::Session& session) {
    using namespace Module1;
    const std::string benefit = GetMaterialBenefit(session);
    // No row for the roll, or no rules database: the roll is spent on nothing
    // rather than on a benefit without a name.
    if (benefit.empty()) return;
    if (benefit.front() == '+') {
        // "+2 Int" is two single steps, each with its own line.
        const int steps = benefit.size() > 1 && benefit[1] == '2' ? 2 : 1;
        for (int i = 0; i < steps; ++i) IncAttribute(session, benefit);
    } else if (sameText(benefit, "Blade")) {
        chooseWeapon(session, WeaponKind::Blade, GetBladeSet(session));
    } else if (sameText(benefit, "Gun")) {
        chooseWeapon(session, WeaponKind::Gun, GetGunSet(session));
    } else {
        AddToLog(session, "Benefit: " + benefit);
        AddBenefit(session, benefit);
    }
}

}  // namespace zv::rules
