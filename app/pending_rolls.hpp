// The dice of a step that waits in a dialog, kept outside the store: the
// store takes back a step that never finished, but killing the program while
// a skill or weapon dialog is open must not be a way to roll that step again.
// The next start runs the step once more on the same dice, which brings the
// same dialog back over the same table roll.
#pragma once

#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "store/dice.hpp"

namespace zv::app {

// Passes on the dice of the source it wraps, noting each one since the step
// began; dice put back for a step run again come first.
class RecordingDice : public store::DiceSource {
public:
    explicit RecordingDice(store::DiceSource& source) : source_(source) {}
    int rollDie() override;

    // A step begins: forget the dice of the last one.
    void beginStep() { rolled_.clear(); }
    const std::vector<int>& rolled() const { return rolled_; }
    // These dice come first, before the wrapped source's.
    void replay(const std::vector<int>& dice) { replay_.assign(dice.begin(), dice.end()); }
    store::DiceSource& source() const { return source_; }

private:
    store::DiceSource& source_;
    std::vector<int> rolled_;
    std::deque<int> replay_;
};

// The file beside the character store that holds a waiting step's dice.
QString pendingRollsFile();

// Writes the dice rolled in a step that began from the resume record `record`;
// false when the file cannot be written.
bool writePendingRolls(const std::string& record, const std::vector<int>& dice);
// The dice of the waiting step when the file belongs to `record`, the record
// the store holds now; nullopt when there is none or it belongs to another.
std::optional<std::vector<int>> readPendingRolls(const std::string& record);
void removePendingRolls();

}  // namespace zv::app
