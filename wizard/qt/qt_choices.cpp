// The choices the rules ask for, answered in dialogs over the main window.
#include "wizard/qt/qt_choices.hpp"

#include "dialogs/skill_dialog.hpp"

namespace zv::wizard::qt {

std::string QtChoices::pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) {
    emit aboutToAsk();
    return dialogs::SelectSkillDialog::choose(session_, window_, generic, skills);
}

WeaponChoice QtChoices::pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) {
    emit aboutToAsk();
    if (weaponPicker) return weaponPicker(kind, weapons);
    return WeaponChoice{weapons.empty() ? std::string() : weapons.front(), false};
}

}  // namespace zv::wizard::qt
