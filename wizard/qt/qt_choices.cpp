// The choices the rules ask for, answered in dialogs over the main window.
#include "wizard/qt/qt_choices.hpp"

#include "dialogs/skill_dialog.hpp"
#include "wizard/qt/character_document.hpp"

namespace zv::wizard::qt {

std::string QtChoices::pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) {
    document_.askingNow();
    return dialogs::SelectSkillDialog::choose(document_.session(), window_, generic, skills);
}

WeaponChoice QtChoices::pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) {
    document_.askingNow();
    if (weaponPicker) return weaponPicker(kind, weapons);
    return WeaponChoice{weapons.empty() ? std::string() : weapons.front(), false};
}

}  // namespace zv::wizard::qt
