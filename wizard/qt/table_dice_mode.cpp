// The Dice menu, the wizard's dice rolled at the table, and the entry kept
// beside the store while the box asks.
#include "wizard/qt/table_dice_mode.hpp"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QSettings>
#include <sstream>

#include "store/resource_files.hpp"
#include "store/session.hpp"
#include "ui/app_settings.hpp"
#include "wizard/qt/dice_entry_box.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/odds_view.hpp"
#include "wizard/resume_record.hpp"

namespace zv::wizard::qt {

namespace {

// The first line marks the file; the click and the dice follow, then the
// character before the click, to the end.
constexpr const char* kPendingMark = "zelvars dice entry 1";

const char* clickName(Wizard::Click click) {
    switch (click) {
        case Wizard::Click::Roll: return "roll";
        case Wizard::Click::Continue: return "continue";
        case Wizard::Click::None: break;
    }
    return "none";
}

}  // namespace

std::string encodePendingEntry(const PendingEntry& entry) {
    std::string text = std::string(kPendingMark) + "\n" + clickName(entry.click) + "\n";
    for (std::size_t i = 0; i < entry.dice.size(); ++i) text += (i ? " " : "") + std::to_string(entry.dice[i]);
    return text + "\n" + entry.before;
}

std::optional<PendingEntry> decodePendingEntry(const std::string& text) {
    std::istringstream in(text);
    std::string mark, click, dice;
    if (!std::getline(in, mark) || mark != kPendingMark || !std::getline(in, click) || !std::getline(in, dice))
        return std::nullopt;
    PendingEntry entry;
    if (click == "roll")
        entry.click = Wizard::Click::Roll;
    else if (click == "continue")
        entry.click = Wizard::Click::Continue;
    else
        return std::nullopt;
    std::istringstream values(dice);
    std::string die;
    while (values >> die) {
        if (die.size() != 1 || die[0] < '1' || die[0] > '6') return std::nullopt;
        entry.dice.push_back(die[0] - '0');
    }
    const auto start = static_cast<std::size_t>(in.tellg());
    if (start > text.size()) return std::nullopt;
    entry.before = text.substr(start);
    return entry;
}

const char* TableDiceMode::settingKey() { return "dice/rollMyOwn"; }

QString TableDiceMode::pendingFile() {
    return QFile::decodeName(QByteArray::fromStdString(Module1::chardbFile)) + ".dice-entry";
}

TableDiceMode::TableDiceMode(MainWindow& window, QMenuBar* bar)
    : QObject(&window),
      window_(window),
      wizard_(window.wizard()),
      dice_([this](int count, const store::RollPurpose& purpose) {
          auto dice = ask(count, purpose);
          // A cancelled entry is over: it is not to be asked again.
          if (!dice) QFile::remove(pendingFile());
          return dice;
      }) {
    ask = [this](int count, const store::RollPurpose& purpose) {
        return DiceEntryBox::ask(&window_, count, purpose,
                                 ui::appSettings().value(OddsView::settingKey(), false).toBool());
    };
    dice_.actionStarting = [this] { actionStarting(); };
    // The box is a question over the window like any choice: whoever follows
    // the click hears of it first, and the entry is kept with the others.
    dice_.beforeAsking = [this](const std::vector<int>&) { window_.document().askingNow(); };
    connect(&window_.document(), &CharacterDocument::aboutToAsk, this, &TableDiceMode::keepEntry);

    const bool on = ui::appSettings().value(settingKey(), false).toBool();
    if (bar) {
        auto* menu = new QMenu("&Dice", bar);
        menu->setObjectName("DiceMenu");
        menu->menuAction()->setObjectName("DiceMenu");
        item_ = menu->addAction("Roll My &Own Dice");
        item_->setObjectName("RollMyOwnDiceMenuItem");
        item_->setCheckable(true);
        item_->setChecked(on);
        item_->setStatusTip("From the next Roll on, type the dice you roll at the table");
        connect(item_, &QAction::toggled, this, &TableDiceMode::setOn);
        // Help stays the last menu, as everywhere.
        const QList<QAction*> menus = bar->actions();
        bar->insertMenu(menus.isEmpty() ? nullptr : menus.last(), menu);
    }
    wizard_.tableDice = &dice_;
    wizard_.rollAtTable = on;
    wizard_.useDiceOfCharacter();
}

TableDiceMode::~TableDiceMode() {
    if (&wizard_.session().dice() == &dice_) wizard_.session().setDice(nullptr);
    // The wizard is the document's, still there when the mode goes with the
    // window.
    wizard_.tableDice = nullptr;
    wizard_.rollAtTable = false;
}

bool TableDiceMode::isOn() const { return wizard_.rollAtTable; }

void TableDiceMode::setOn(bool on) {
    wizard_.rollAtTable = on;
    ui::appSettings().setValue(settingKey(), on);
    if (item_ && item_->isChecked() != on) item_->setChecked(on);
}

void TableDiceMode::actionStarting() {
    // The click before this one is over: whatever it kept is done with.
    QFile::remove(pendingFile());
    const Wizard& wizard = wizard_;
    if (wizard.state().dice.atTable || wizard.rollAtTable)
        before_ = encodeResume(captureResume(wizard));
    else
        before_.clear();
}

void TableDiceMode::keepEntry() {
    // Only the dice of a character rolled at the table are typed; another's
    // step is kept by whoever records its random dice.
    if (&wizard_.session().dice() != &dice_) return;
    const std::vector<int>& typed = dice_.typedInAction();
    const Wizard::Click click = wizard_.clickRunning();
    if (before_.empty() || click == Wizard::Click::None) return;
    // Best effort: without the file a crash only loses the dice typed for
    // this click, which the box then asks for again from the first.
    QSaveFile file(pendingFile());
    if (!file.open(QIODevice::WriteOnly)) return;
    const std::string text = encodePendingEntry({before_, click, typed});
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.commit();
}

bool TableDiceMode::resumeEntry(bool resumed) {
    QFile file(pendingFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(16 * 1024 * 1024);
    file.close();
    QFile::remove(pendingFile());
    if (!resumed) return false;
    const std::optional<PendingEntry> entry = decodePendingEntry(bytes.toStdString());
    Wizard& wizard = wizard_;
    // Only for the very character the click started from.
    if (!entry || entry->before != encodeResume(captureResume(wizard))) return false;
    if (entry->click == Wizard::Click::Roll && !wizard.rollAtTable) setOn(true);
    if (entry->click == Wizard::Click::Continue && !wizard.state().dice.atTable) return false;
    dice_.replay(entry->dice);
    if (entry->click == Wizard::Click::Roll)
        wizard.roll();
    else
        wizard.pressContinue();
    return true;
}

}  // namespace zv::wizard::qt
