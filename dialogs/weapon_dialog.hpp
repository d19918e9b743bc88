// SelectBladeDialog and SelectGunDialog: one sheet design over two weapon
// sets. The player picks a weapon and either takes it or, for a weapon the
// character already holds, raises its skill. The dialog only reports the
// choice; the caller records it (rules::ApplyWeaponChoice).
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "core/ports.hpp"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::dialogs {

class WeaponDialog : public QDialog {
    Q_OBJECT
public:
    // Controls are named Blade… or Gun… after the kind.
    // Describes the weapons from the rules of `session`, and offers the one
    // its character holds as a benefit.
    WeaponDialog(store::Session& session, WeaponKind kind, QWidget* parent = nullptr);

    // Replaces the popup's items and selects the first one.
    void Fill(const std::vector<std::string>& weapons);

    // The selected weapon and option; meaningful once Select was pressed.
    WeaponChoice Choice() const;

    void PopupMenu_Change();
    void RadioButton_Action(int index);
    void Button_Action();
    void Event_Activate();

    // Select is the only way out: Escape and the window's close do nothing.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void updateSelectButton();

    store::Session& session_;
    WeaponKind kind_;
    QLabel* label_;
    QRadioButton* radio_[2];
    QButtonGroup* options_;
    QComboBox* popup_;
    QLabel* descLabel_;
    QTextEdit* textArea_;
    QPushButton* button_;
};

// Shows a fresh dialog modally over `parent` and returns what was chosen.
// With no weapons there is nothing to choose: no dialog, empty weapon.
WeaponChoice runWeaponDialog(store::Session& session, QWidget* parent, WeaponKind kind,
                             const std::vector<std::string>& weapons);

}  // namespace zv::dialogs
