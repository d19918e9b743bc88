// The weapon sheet. The increase option is offered only for a weapon the
// character holds; moving away from such a weapon drops the option again so
// Select can never raise a skill in a weapon the character does not have.
#include "dialogs/weapon_dialog.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "ui/placement.hpp"
#include "ui/press_guard.hpp"
#include "ui/sheet.hpp"
#include "ui/window_keys.hpp"

namespace zv::dialogs {

namespace {

QString controlName(WeaponKind kind, const char* role) {
    return QString(kind == WeaponKind::Blade ? "Blade" : "Gun") + role;
}

std::string describe(store::Session& session, WeaponKind kind, const std::string& weapon) {
    return kind == WeaponKind::Blade ? Module1::GetBladeDescription(session, weapon)
                                     : Module1::GetGunDescription(session, weapon);
}

}  // namespace

WeaponDialog::WeaponDialog(store::Session& session, WeaponKind kind, QWidget* parent)
    // Only Select closes it: a sheet, with no title bar to offer a close button.
    : QDialog(parent, ui::kSheetFlags), session_(session), kind_(kind) {
    setObjectName(kind == WeaponKind::Blade ? "SelectBladeDialog" : "SelectGunDialog");
    // Not shown on the sheet; it names the dialog to a screen reader.
    setWindowTitle("Choose a Weapon");
    setWindowModality(Qt::WindowModal);
    setFixedSize(401, 282);
    ui::frameSheet(this);

    label_ = new QLabel("Select a weapon, then select an option", this);
    label_->setObjectName(controlName(kind, "Label"));
    label_->setGeometry(67, 14, 266, 20);
    label_->setAlignment(Qt::AlignCenter);

    options_ = new QButtonGroup(this);
    const struct {
        const char* text;
        QRect place;
    } options[2] = {
        {"Select a weapon:", QRect(20, 63, 128, 20)},
        {"Increase skill in selected weapon", QRect(20, 210, 232, 20)},
    };
    for (int index = 0; index < 2; ++index) {
        radio_[index] = new QRadioButton(options[index].text, this);
        radio_[index]->setObjectName(controlName(kind, "RadioButton") + QString::number(index));
        radio_[index]->setGeometry(options[index].place);
        options_->addButton(radio_[index], index);
    }
    connect(options_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) RadioButton_Action(index);
    });

    popup_ = new QComboBox(this);
    popup_->setObjectName(controlName(kind, "PopupMenu"));
    popup_->setGeometry(182, 63, 199, 20);
    connect(popup_, &QComboBox::currentIndexChanged, this, &WeaponDialog::PopupMenu_Change);

    descLabel_ = new QLabel("Weapon description:", this);
    descLabel_->setObjectName(controlName(kind, "DescLabel"));
    descLabel_->setGeometry(34, 95, 136, 20);
    descLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    textArea_ = new QTextEdit(this);
    textArea_->setObjectName(controlName(kind, "TextArea"));
    textArea_->setGeometry(182, 96, 199, 102);
    textArea_->setReadOnly(true);
    QFont small = textArea_->font();
    if (small.pointSizeF() > 0) small.setPointSizeF(std::max(8.0, small.pointSizeF() - 2));
    textArea_->setFont(small);

    button_ = new QPushButton("Select", this);
    button_->setObjectName(controlName(kind, "Button"));
    button_->setGeometry(301, 242, 80, 20);
    button_->setDefault(true);
    button_->setAutoDefault(true);
    connect(button_, &QPushButton::clicked, this, &WeaponDialog::Button_Action);

    // Larger desktop fonts than the layout was drawn for take smaller type
    // rather than lose the ends of the captions.
    ui::shrinkToFit(label_);
    ui::shrinkToFit(descLabel_);
    for (QRadioButton* radio : radio_) ui::shrinkToFit(radio);

    // The dialog may come up under a double-click or a held-down Return
    // meant for the page: Select waits for a press of its own.
    auto* guard = new ui::PressGuard(this);
    // Return presses Select from any control, whatever the desktop's style.
    new ui::ReturnKey(this);
    guard->watch(this);
    guard->watch(button_);

    updateSelectButton();
}

void WeaponDialog::Fill(const std::vector<std::string>& weapons) {
    {
        const QSignalBlocker quiet(popup_);
        popup_->clear();
        for (const std::string& weapon : weapons) popup_->addItem(QString::fromStdString(weapon));
        if (!weapons.empty()) popup_->setCurrentIndex(0);
    }
    PopupMenu_Change();
}

WeaponChoice WeaponDialog::Choice() const { return {popup_->currentText().toStdString(), options_->checkedId() == 1}; }

void WeaponDialog::PopupMenu_Change() {
    const std::string weapon = popup_->currentText().toStdString();
    textArea_->setPlainText(weapon.empty() ? QString() : QString::fromStdString(describe(session_, kind_, weapon)));
    const bool held = !weapon.empty() && Module1::HasBenefit(session_, weapon);
    radio_[1]->setEnabled(held);
    if (!held && radio_[1]->isChecked()) {
        // A checked radio in an exclusive group cannot simply be unchecked.
        options_->setExclusive(false);
        radio_[1]->setChecked(false);
        options_->setExclusive(true);
    }
    updateSelectButton();
}

void WeaponDialog::RadioButton_Action(int) { updateSelectButton(); }

void WeaponDialog::Button_Action() {
    if (options_->checkedId() < 0) return;
    accept();
}

void WeaponDialog::Event_Activate() { updateSelectButton(); }

void WeaponDialog::reject() {}

bool WeaponDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Event_Activate();
    return QDialog::event(event);
}

void WeaponDialog::updateSelectButton() { button_->setEnabled(options_->checkedId() >= 0); }

WeaponChoice runWeaponDialog(store::Session& session, QWidget* parent, WeaponKind kind,
                             const std::vector<std::string>& weapons) {
    if (weapons.empty()) return {};
    WeaponDialog dialog(session, kind, parent);
    dialog.Fill(weapons);
    dialog.exec();
    return dialog.Choice();
}

}  // namespace zv::dialogs
