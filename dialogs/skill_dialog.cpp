// The skill selection dialog: heading, the specific skills, the selected
// one's description, and Select.
#include "dialogs/skill_dialog.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "rules/rules_tables.hpp"
#include "ui/placement.hpp"
#include "ui/press_guard.hpp"
#include "ui/sheet.hpp"
#include "ui/window_keys.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::dialogs {

SelectSkillDialog::SelectSkillDialog(store::Session& session, QWidget* parent)
    // Only Select closes it: a sheet, with no title bar to offer a close button.
    : QDialog(parent, ui::kSheetFlags), session_(session) {
    setObjectName("SelectSkillDialog");
    // Not shown on the sheet; it names the dialog to a screen reader.
    setWindowTitle("Choose a Skill");
    setWindowModality(Qt::WindowModal);
    setFixedSize(401, 288);
    ui::frameSheet(this);
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QPoint origin(0, 0);
    const QFont font = ui::standardFont();
    heading_ = ui::placeLabel(this, origin, "SkillsLabel", {20, 14, 361, 20}, {""}, font, Qt::AlignHCenter);
    ui::placeLabel(this, origin, "SkillsSelectLabel", {20, 63, 150, 20}, {"Select an available skill:"}, font,
                   Qt::AlignRight);
    skills_ = ui::place<QComboBox>(this, origin, "SkillsPopupMenu", {182, 63, 199, 20});
    ui::placeLabel(this, origin, "SkillsDescLabel", {59, 95, 111, 20}, {"Skill description:"}, font, Qt::AlignRight);
    description_ = ui::place<QTextEdit>(this, origin, "SkillsTextArea", {182, 96, 199, 140});
    description_->setReadOnly(true);
    description_->setFont(ui::smallFont());
    select_ = ui::place<QPushButton>(this, origin, "SelectSkillButton", {301, 248, 80, 20});
    select_->setText("Select");
    select_->setDefault(true);
    select_->setAutoDefault(true);

    connect(skills_, &QComboBox::currentIndexChanged, this, [this] { showDescription(); });
    connect(select_, &QPushButton::clicked, this, &QDialog::accept);

    // The dialog may come up under a double-click or a held-down Return
    // meant for the page: Select waits for a press of its own.
    auto* guard = new ui::PressGuard(this);
    guard->watch(this);
    guard->watch(select_);
    // Return presses Select from the list too, whatever the desktop's style.
    new ui::ReturnKey(this);
}

void SelectSkillDialog::fill(const std::string& generic, const std::vector<std::string>& skills) {
    heading_->setText(QString::fromStdString(generic + " requires a specific Skill selection"));
    skills_->clear();
    for (const std::string& skill : skills) skills_->addItem(QString::fromStdString(skill));
    skills_->setCurrentIndex(skills.empty() ? -1 : 0);
    showDescription();
}

std::string SelectSkillDialog::selection() const { return skills_->currentText().toStdString(); }

void SelectSkillDialog::showDescription() {
    description_->setPlainText(QString::fromStdString(Module1::GetSkillDescription(session_, selection())));
}

std::string SelectSkillDialog::choose(store::Session& session, QWidget* parent, const std::string& generic,
                                      const std::vector<std::string>& skills) {
    SelectSkillDialog dialog(session, parent);
    dialog.fill(generic, skills);
    dialog.select_->setFocus();
    if (parent) {
        // Like a sheet: centred on the main window, hanging from its top edge.
        const QRect area = parent->geometry();
        dialog.move(area.left() + (area.width() - dialog.width()) / 2, area.top());
    }
    dialog.exec();
    return dialog.selection();
}

}  // namespace zv::dialogs
