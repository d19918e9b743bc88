// The box that asks for dice rolled at the table: what is rolled and why, one
// field per die, filled from the keyboard. Digits 1 to 6 fill the next die,
// Backspace goes back, Return accepts once every die is filled, Escape
// cancels; any other key is refused.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "store/dice.hpp"

class QLabel;
class QPushButton;

namespace zv::wizard::qt {

class DiceEntryBox : public QDialog {
    Q_OBJECT
public:
    // `showOdds`: also the chance that the roll succeeds, when it has one.
    DiceEntryBox(int count, const store::RollPurpose& purpose, bool showOdds, QWidget* parent = nullptr);

    // The dice typed so far, in order (0 for a die not yet typed).
    const std::vector<int>& dice() const { return dice_; }
    bool complete() const;
    // How many keys were refused since the box opened.
    int refusedKeys() const { return refused_; }

    // Asks modally over `parent`; nullopt when the user cancels.
    static std::optional<std::vector<int>> ask(QWidget* parent, int count, const store::RollPurpose& purpose,
                                               bool showOdds);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuse();
    void showDice();

    std::vector<int> dice_;
    int next_ = 0;  // the die the next digit fills
    int refused_ = 0;
    std::vector<QLabel*> fields_;
    QPushButton* accept_ = nullptr;
};

}  // namespace zv::wizard::qt
