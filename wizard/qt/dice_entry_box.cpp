// The dice entry box: a purpose line, a row of die fields, the odds and the
// two buttons; the keys are handled by the box itself, so typing works
// wherever the focus is inside it.
#include "wizard/qt/dice_entry_box.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace zv::wizard::qt {

namespace {

constexpr int kFieldSize = 44;

QString chanceText(double chance) {
    const int percent = static_cast<int>(std::lround(chance * 100));
    // Never "0%" or "100%" for a roll that can go either way.
    if (percent == 0 && chance > 0) return "under 1%";
    if (percent == 100 && chance < 1) return "over 99%";
    return QString::number(percent) + "%";
}

}  // namespace

// The box always has at least one die: a count of zero or less still gives one field, while
// describeRoll and successChance are given the count as passed.
DiceEntryBox::DiceEntryBox(int count, const store::RollPurpose& purpose, bool showOdds, QWidget* parent)
    : QDialog(parent), dice_(static_cast<std::size_t>(std::max(count, 1)), 0) {
    setObjectName("DiceEntryBox");
    setWindowTitle("Dice at the Table");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* what = new QLabel(QString::fromStdString(store::describeRoll(count, purpose)), this);
    what->setObjectName("DicePurpose");
    what->setWordWrap(true);
    QFont bold = what->font();
    bold.setBold(true);
    what->setFont(bold);
    layout->addWidget(what);

    auto* row = new QHBoxLayout;
    row->addStretch();
    // Fields are made in die order and pushed in that order, so fields_[i] shows dice_[i];
    // showDice depends on the two lining up.
    for (std::size_t i = 0; i < dice_.size(); ++i) {
        auto* field = new QLabel(this);
        field->setObjectName(QString("DieField%1").arg(i + 1));
        field->setAlignment(Qt::AlignCenter);
        field->setFixedSize(kFieldSize, kFieldSize);
        field->setFrameShape(QFrame::Box);
        QFont big = field->font();
        big.setPointSizeF(big.pointSizeF() * 2);
        big.setBold(true);
        field->setFont(big);
        field->setAccessibleName(QString("Die %1").arg(i + 1));
        row->addWidget(field);
        fields_.push_back(field);
    }
    row->addStretch();
    layout->addLayout(row);

    if (showOdds) {
        // A roll with no chance to work out (nullopt) gets no odds line at all.
        if (const std::optional<double> chance = store::successChance(count, purpose)) {
            auto* odds = new QLabel("Chance of success: " + chanceText(*chance), this);
            odds->setObjectName("DiceOdds");
            odds->setAlignment(Qt::AlignCenter);
            layout->addWidget(odds);
        }
    }

    auto* hint = new QLabel("Type each die, 1 to 6. Backspace goes back; Return accepts.", this);
    hint->setObjectName("DiceHint");
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QDialogButtonBox(this);
    accept_ = buttons->addButton("Accept", QDialogButtonBox::AcceptRole);
    accept_->setObjectName("DiceAccept");
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("DiceCancel");
    // Return and Escape are the box's own keys: no button takes them first.
    for (QPushButton* button : {accept_, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    // Accept is only enabled once every die is typed, and the check is repeated here before
    // accepting.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (complete()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The box takes the keyboard focus itself, since no field or button can hold it.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(360);
    // Starts with every field empty, the first field's frame thick and Accept disabled.
    showDice();
}

// Complete once the next die to fill is past the last one: with two dice, after two digits next_
// is 2.
bool DiceEntryBox::complete() const { return next_ >= static_cast<int>(dice_.size()); }

// A refused key changes no die; it is only counted and beeped.
void DiceEntryBox::refuse() {
    ++refused_;
    QApplication::beep();
}

void DiceEntryBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Only a plain digit, or one from the keypad, fills a die: Shift+4 has another modifier and
    // falls through to the default case, where it is refused. Key_4 minus Key_0 gives the value 4.
    if (key >= Qt::Key_1 && key <= Qt::Key_6 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (complete()) {
            refuse();
            return;
        }
        dice_[static_cast<std::size_t>(next_++)] = key - Qt::Key_0;
        showDice();
        return;
    }
    switch (key) {
        case Qt::Key_Backspace:
            // Backspace empties the die typed last and makes it the next one to fill; with nothing
            // typed there is nothing to take back.
            if (next_ == 0) {
                refuse();
                return;
            }
            dice_[static_cast<std::size_t>(--next_)] = 0;
            showDice();
            return;
        // Enter is the keypad's Return and is handled the same way.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (complete())
                accept();
            else
                refuse();
            return;
        case Qt::Key_Escape: reject(); return;
        default:
            // Modifier keys alone are part of typing, not a wrong key.
            if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta) return;
            refuse();
    }
}

void DiceEntryBox::showDice() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(dice_[i] ? QString::number(dice_[i]) : QString());
        // The die the next digit fills stands out.
        fields_[i]->setLineWidth(static_cast<int>(i) == next_ ? 3 : 1);
    }
    accept_->setEnabled(complete());
}

// The box lives only for the modal exec; typing 3 then 5 for two dice and accepting returns {3,
// 5}, while Escape or Cancel returns nullopt.
std::optional<std::vector<int>> DiceEntryBox::ask(QWidget* parent, int count, const store::RollPurpose& purpose,
                                                  bool showOdds) {
    DiceEntryBox box(count, purpose, showOdds, parent);
    if (box.exec() != QDialog::Accepted || !box.complete()) return std::nullopt;
    return box.dice();
}

}  // namespace zv::wizard::qt
