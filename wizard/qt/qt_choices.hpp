// The choices the rules ask for in the middle of a step, answered in modal
// dialogs over the main window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/ports.hpp"

namespace zv::wizard::qt {

class CharacterDocument;

class QtChoices : public QObject, public ChoicePort {
    Q_OBJECT
public:
    // Asks over `window` for the character of `document`, which is told
    // before each dialog comes up (CharacterDocument::aboutToAsk).
    QtChoices(CharacterDocument& document, QWidget* window) : document_(document), window_(window) {}

    // The skill selection dialog.
    std::string pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) override;
    // Whatever weaponPicker answers; without one, the first weapon is taken.
    WeaponChoice pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) override;

    // The blade and gun dialogs, provided by whoever owns them.
    std::function<WeaponChoice(WeaponKind, const std::vector<std::string>&)> weaponPicker;

private:
    CharacterDocument& document_;
    QPointer<QWidget> window_;
};

}  // namespace zv::wizard::qt
