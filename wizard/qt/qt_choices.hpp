// The choices the rules ask for in the middle of a step, answered in modal
// dialogs over the main window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/ports.hpp"

namespace zv::qt {

class QtChoices : public QObject, public ChoicePort {
    Q_OBJECT
public:
    explicit QtChoices(QWidget* window) : window_(window) {}

    // The skill selection dialog.
    std::string pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) override;
    // Whatever weaponPicker answers; without one, the first weapon is taken.
    WeaponChoice pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) override;

    // The blade and gun dialogs, provided by whoever owns them.
    std::function<WeaponChoice(WeaponKind, const std::vector<std::string>&)> weaponPicker;

signals:
    // A step stops to ask: told before the dialog opens.
    void aboutToAsk();

private:
    QPointer<QWidget> window_;
};

}  // namespace zv::qt
