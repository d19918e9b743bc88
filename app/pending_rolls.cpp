// A waiting step's dice in a small file beside the character store.
#include "app/pending_rolls.hpp"

#include <QFile>
#include <QSaveFile>

#include "store/resource_files.hpp"

namespace zv::app {

namespace {
// The file's first line; the dice follow on the second, the record after.
constexpr char kHeader[] = "zelvars pending rolls 1\n";
}  // namespace

// Dice put back by replay are used before the wrapped source. Either way each die is added to
// rolled_, so a step run again records the same dice once more.
int RecordingDice::rollDie() {
    int die;
    if (!replay_.empty()) {
        die = replay_.front();
        replay_.pop_front();
    } else {
        die = source_.rollDie();
    }
    rolled_.push_back(die);
    return die;
}

QString pendingRollsFile() { return QFile::decodeName(QByteArray::fromStdString(Module1::chardbFile)) + ".pending"; }

bool writePendingRolls(const std::string& record, const std::vector<int>& dice) {
    // For the dice 3 and 5, the second line is "3 5 " followed by a newline.
    QByteArray text(kHeader);
    for (int die : dice) text += QByteArray::number(die) + ' ';
    text += '\n';
    text += QByteArray::fromStdString(record);
    QSaveFile file(pendingRollsFile());
    // QSaveFile leaves the old file in place unless commit succeeds.
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text);
    return file.commit();
}

std::optional<std::vector<int>> readPendingRolls(const std::string& record) {
    QFile file(pendingRollsFile());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = file.readAll();
    if (!text.startsWith(kHeader)) return std::nullopt;
    // sizeof counts the header's terminating NUL, hence the minus one.
    const qsizetype diceStart = sizeof(kHeader) - 1;
    const qsizetype diceEnd = text.indexOf('\n', diceStart);
    if (diceEnd < 0 || text.mid(diceEnd + 1) != QByteArray::fromStdString(record)) return std::nullopt;
    std::vector<int> dice;
    // The empty word after the trailing space is skipped. Any die outside 1 to 6 rejects the whole
    // file.
    for (const QByteArray& word : text.mid(diceStart, diceEnd - diceStart).split(' ')) {
        if (word.isEmpty()) continue;
        bool ok = false;
        const int die = word.toInt(&ok);
        if (!ok || die < 1 || die > 6) return std::nullopt;
        dice.push_back(die);
    }
    return dice;
}

void removePendingRolls() { QFile::remove(pendingRollsFile()); }

}  // namespace zv::app
