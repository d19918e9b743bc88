// Dice > Roll My Own Dice: while it is on, each new character's dice are
// typed into the dice entry box instead of drawn at random. The choice is
// remembered between runs and read at Roll; a character keeps the dice it was
// rolled with to its end.
//
// A dice entry cut short by a crash comes back: when the box (or a choice
// dialog) is about to ask, the click that asked and the dice already typed
// for it are kept in a small
// file beside the character store (the store's own transaction for the click
// is still open, so it cannot hold them). After a resume that brings back the
// character as it was before that click, the click is run again with those
// dice, and the box asks for the die that was being entered.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/dice.hpp"
#include "wizard/wizard.hpp"

class QAction;
class QMenuBar;

namespace zv::wizard::qt {

class MainWindow;

// The entry a crash cut short: the character as it was before the click (its
// resume text), the click, and the dice typed for it.
struct PendingEntry {
    std::string before;
    Wizard::Click click = Wizard::Click::None;
    std::vector<int> dice;
};
std::string encodePendingEntry(const PendingEntry& entry);
std::optional<PendingEntry> decodePendingEntry(const std::string& text);

class TableDiceMode : public QObject {
    Q_OBJECT
public:
    // Adds the Dice menu before Help (when the bar has one) and becomes the
    // source of dice rolled at the table for the wizard of the window's
    // document, which outlives the mode.
    TableDiceMode(MainWindow& window, QMenuBar* bar);
    ~TableDiceMode() override;

    static const char* settingKey();
    // The file beside the character store that keeps an entry in progress.
    static QString pendingFile();

    bool isOn() const;
    void setOn(bool on);

    // After the start-up's resume question (`resumed`: the user chose to
    // resume): when the character on screen is the one a crash cut short in
    // the middle of a dice entry, runs that click again with the dice already
    // typed. True when it did. The kept entry is gone either way.
    bool resumeEntry(bool resumed);

    // How the box is asked; the window's box by default. Tests may answer
    // in its place.
    std::function<std::optional<std::vector<int>>(int count, const store::RollPurpose& purpose)> ask;

private:
    void actionStarting();
    // Before any box over the window (this one's or a choice): the click and
    // the dice typed for it so far.
    void keepEntry();

    MainWindow& window_;
    Wizard& wizard_;
    store::TableDice dice_;
    QPointer<QAction> item_;
    std::string before_;  // the character before the click now running
};

}  // namespace zv::wizard::qt
