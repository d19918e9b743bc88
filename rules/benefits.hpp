// Mustering-out benefits: the cash and material tables, and what a material
// benefit or a weapon choice does to the character.
#pragma once

#include <string>

#include "core/ports.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace Module1 {
// One die; the material benefit for it, or empty text.
std::string GetMaterialBenefit(zv::store::Session& session);
// One die, +1 with Gambling at any level; the amount for it, or 0.
int GetCashBenefit(zv::store::Session& session);

}  // namespace Module1

namespace zv::rules {
// One material roll and its effect: characteristic gains, the blade or gun
// choice (through the choice port), or the benefit recorded by name.
void DoMaterialBenefit(store::Session& session);
// Records a weapon choice: the weapon as a benefit ("Weapon: " line) or one
// more level of its skill (" +1" line).
void ApplyWeaponChoice(store::Session& session, const WeaponChoice& choice);

}  // namespace zv::rules
