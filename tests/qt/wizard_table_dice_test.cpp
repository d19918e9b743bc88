// Dice > Roll My Own Dice in the real window: the dice entry box's keys, a
// character typed in through the box, Cancel putting the window back as it
// was, the odds in the box, and an entry a crash cut short asked again.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/character_keeper.hpp"
#include "app/file_commands.hpp"
#include "app/menu_bar.hpp"
#include "tests/qt/wizard_window_fixture.hpp"
#include "ui/app_settings.hpp"
#include "wizard/qt/dice_entry_box.hpp"
#include "wizard/qt/odds_view.hpp"
#include "wizard/qt/table_dice_mode.hpp"

using namespace zv;
using namespace zv::app;
using namespace zv::store;
using namespace zv::ui;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// Types into each dice entry box as it comes up: one script of keys per box,
// in order ("34\r" types a 3 and a 4 and accepts; "\b" is Backspace, "\x1b"
// Escape). A box past the last script is cancelled. Checks again from the event loop until every script is used.
class BoxTypist : public QObject {
public:
    explicit BoxTypist(std::vector<std::string> scripts) : scripts_(std::move(scripts)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    std::vector<std::string> asked;  // each box's purpose line

private:
    void poll() {
        qt::DiceEntryBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<qt::DiceEntryBox*>(widget); found && found->isVisible()) box = found;
        if (!box || box == last_) return;
        last_ = box;
        asked.push_back(box->findChild<QLabel*>("DicePurpose")->text().toStdString());
        if (next_ >= scripts_.size()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (char key : scripts_[next_++]) {
            if (key == '\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else if (key == '\r')
                QTest::keyClick(box, Qt::Key_Return);
            else if (key == '\x1b')
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::keyClick(box, key);
        }
    }
    std::vector<std::string> scripts_;
    std::size_t next_ = 0;
    QPointer<qt::DiceEntryBox> last_;
    QTimer timer_;
};

class TableDice : public WindowFixture {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        appSettings().remove(qt::TableDiceMode::settingKey());
        appSettings().remove(qt::OddsView::settingKey());
        WindowFixture::SetUp();
        bar.reset(MenuBar1());
    }
    void TearDown() override {
        QFile::remove(qt::TableDiceMode::pendingFile());
        appSettings().remove(qt::TableDiceMode::settingKey());
        appSettings().remove(qt::OddsView::settingKey());
        WindowFixture::TearDown();
        bar.reset();
        session.setDice(&dice);
        QStandardPaths::setTestModeEnabled(false);
    }
    std::unique_ptr<zv::app::AppMenuBar> bar;

    struct Screen {
        std::vector<std::string> header;
        std::vector<std::string> log;
        Page page;
        bool operator==(const Screen&) const = default;
    };
    Screen screen() const {
        Screen s;
        for (const char* name : {"StrText", "DexText", "EndText", "IntText", "EduText", "SocText", "AgeText"})
            s.header.push_back(fieldText(name));
        s.log = windowLog();
        s.page = pageShown();
        return s;
    }
};

TEST(DiceEntryBox, TakesDigitsOneToSixAndRefusesEveryOtherKey) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> keys;
        std::vector<int> dice;
        int refused;
        QDialog::DialogCode result;  // Rejected while the box stays open
    };
    using K = Qt::Key;
    const Case cases[] = {
        {"two dice and Return", 2, {K::Key_3, K::Key_5, K::Key_Return}, {3, 5}, 0, QDialog::Accepted},
        {"Backspace goes back",
         2,
         {K::Key_3, K::Key_Backspace, K::Key_4, K::Key_1, K::Key_Enter},
         {4, 1},
         0,
         QDialog::Accepted},
        {"0, 7, letters and space refused",
         1,
         {K::Key_0, K::Key_7, K::Key_A, K::Key_Space, K::Key_2},
         {2},
         4,
         QDialog::Rejected},
        {"Return before every die is in", 2, {K::Key_6, K::Key_Return}, {6, 0}, 1, QDialog::Rejected},
        {"no third die for two", 2, {K::Key_1, K::Key_2, K::Key_3}, {1, 2}, 1, QDialog::Rejected},
        {"Backspace on an empty box", 1, {K::Key_Backspace}, {0}, 1, QDialog::Rejected},
        {"Escape cancels", 2, {K::Key_4, K::Key_Escape}, {4, 0}, 0, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt::DiceEntryBox box(c.count, RollPurpose{"Survival", "6+ to survive", 6, 12}, false);
        box.show();
        for (int key : c.keys) QTest::keyClick(&box, static_cast<Qt::Key>(key));
        EXPECT_EQ(box.dice(), c.dice);
        EXPECT_EQ(box.refusedKeys(), c.refused);
        EXPECT_EQ(box.result(), c.result);
        EXPECT_EQ(box.findChild<QPushButton*>("DiceAccept")->isEnabled(), box.complete());
        // The digits the fields show are the dice typed.
        for (int i = 0; i < c.count; ++i) {
            const QString shown = box.findChild<QLabel*>(QString("DieField%1").arg(i + 1))->text();
            EXPECT_EQ(shown, c.dice[i] ? QString::number(c.dice[i]) : QString());
        }
    }
}

TEST(DiceEntryBox, SaysWhatIsRolledAndTheOddsOnlyWhenAsked) {
    const RollPurpose survival = RollPurpose::atLeast("Survival", 6, 1, "to survive");
    qt::DiceEntryBox plain(2, survival, false);
    EXPECT_EQ(plain.findChild<QLabel*>("DicePurpose")->text(), "Survival: roll 2D, 6+ to survive (DM +1 applied)");
    EXPECT_FALSE(plain.findChild<QLabel*>("DiceOdds"));
    qt::DiceEntryBox odds(2, survival, true);
    ASSERT_TRUE(odds.findChild<QLabel*>("DiceOdds"));
    EXPECT_EQ(odds.findChild<QLabel*>("DiceOdds")->text(), "Chance of success: 83%");
    // A table roll has no success to give odds for.
    qt::DiceEntryBox table(1, RollPurpose{"Cash benefit", "on the cash table", 0, 0}, true);
    EXPECT_FALSE(table.findChild<QLabel*>("DiceOdds"));
}

TEST_F(TableDice, AMenuItemRememberedBetweenRunsAndReadAtRoll) {
    auto* mode = new qt::TableDiceMode(*window, bar.get());
    QAction* item = bar->findChild<QAction*>("RollMyOwnDiceMenuItem");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    // The Dice menu comes before Help.
    const QList<QAction*> menus = bar->actions();
    const auto at = [&](const char* name) {
        for (qsizetype i = 0; i < menus.size(); ++i)
            if (menus[i]->objectName() == name) return i;
        return qsizetype{-1};
    };
    ASSERT_GE(at("DiceMenu"), 0);
    if (at("HelpMenu") >= 0) {
        EXPECT_EQ(at("DiceMenu") + 1, at("HelpMenu"));
    }

    // Off: Roll uses the dice source, asks nothing.
    rollInWindow({7, 7, 7, 7, 7, 7});
    EXPECT_NE(windowLog().front(), kTableDiceLogLine);

    item->trigger();
    EXPECT_TRUE(mode->isOn());
    EXPECT_TRUE(appSettings().value(qt::TableDiceMode::settingKey()).toBool());
    delete mode;
    auto* again = new qt::TableDiceMode(*window, bar.get());
    EXPECT_TRUE(again->isOn()) << "remembered";

    BoxTypist typist({"34\r", "66\r", "\b1\b11\r", "25\r", "52\r", "16\r"});
    click("UPPButton");
    EXPECT_EQ(typist.asked.size(), 6u);
    EXPECT_EQ(typist.asked.front(), "Strength: roll 2D");
    EXPECT_EQ(screen().header, (std::vector<std::string>{"7", "C", "2", "7", "7", "7", "18"}));
    EXPECT_EQ(windowLog().front(), kTableDiceLogLine);
    const std::vector<std::string> lines = windowLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kTableDiceLogLine), 1);
    EXPECT_EQ(pageShown(), Page::College);
}

TEST_F(TableDice, CancelPutsTheWindowBackAsItWasBeforeTheClick) {
    auto* mode = new qt::TableDiceMode(*window, bar.get());
    mode->setOn(true);
    appSettings().setValue(qt::OddsView::settingKey(), true);
    {
        BoxTypist typist({"34\r", "66\r", "11\r", "25\r", "52\r", "16\r"});
        click("UPPButton");
    }
    // Enlistment chosen: a roll with odds, cancelled after two rolls of a
    // Roll: the character before stays, the log's last lines too.
    click("CollegeRadioButton1");
    const Screen before = screen();
    {
        BoxTypist typist({"\x1b"});
        click("CollegeButton");
        ASSERT_EQ(typist.asked.size(), 1u);
        EXPECT_NE(typist.asked.front().find("Enlistment: roll 2D, 7+ to enlist"), std::string::npos);
    }
    EXPECT_EQ(screen(), before);
    {
        BoxTypist typist({"11\r", "22\r", "\x1b"});
        click("UPPButton");
        EXPECT_EQ(typist.asked.size(), 3u);
    }
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(QFile::exists(qt::TableDiceMode::pendingFile())) << "a cancelled entry is not asked again";
    // The odds showed in the box for the enlistment roll.
    auto* odds = new qt::DiceEntryBox(2, RollPurpose::atLeast("Enlistment", 7, 1, "to enlist"),
                                      appSettings().value(qt::OddsView::settingKey()).toBool(), window.get());
    EXPECT_TRUE(odds->findChild<QLabel*>("DiceOdds"));
    delete odds;
}

TEST_F(TableDice, ACancelledRollKeepsTheFileTheCharacterCameFromAndItsSavedState) {
    CharacterKeeper keeper(*document, *window);
    keeper.resumeAtStart();  // a fresh store: nothing to resume, recording starts
    ASSERT_TRUE(keeper.openFile(goldenCharacterFile()));
    const QString title = window->windowTitle();
    ASSERT_FALSE(keeper.isUnsaved());
    auto* mode = new qt::TableDiceMode(*window, bar.get());
    mode->setOn(true);
    int asks = 0;
    mode->ask = [&](int count, const RollPurpose&) -> std::optional<std::vector<int>> {
        if (++asks == 2) return std::nullopt;
        return std::vector<int>(static_cast<std::size_t>(count), 1);
    };
    click("UPPButton");
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(document->filePath(), goldenCharacterFile());
    EXPECT_FALSE(keeper.isUnsaved());
    EXPECT_EQ(window->windowTitle(), title);
    delete mode;
}

// The dice box comes up in the middle of a click, over what the click has
// changed so far: the title behind it follows those changes, as it shows them
// once the click ends, rather than lagging a click behind. The character
// opened from a file is no longer that file's after Roll; the career's first
// entry (once the header shows a term) has the modified marker.
TEST_F(TableDice, TheTitleBehindTheBoxFollowsTheClicksChanges) {
    CharacterKeeper keeper(*document, *window);
    keeper.resumeAtStart();  // a fresh store: nothing to resume, recording starts
    ASSERT_TRUE(keeper.openFile(goldenCharacterFile()));
    auto* mode = new qt::TableDiceMode(*window, bar.get());
    mode->setOn(true);
    struct Behind {
        std::string title;
        bool modified;
        std::string term;  // as the header shows it
    };
    std::vector<Behind> behind;
    mode->ask = [&](int count, const RollPurpose&) -> std::optional<std::vector<int>> {
        behind.push_back({window->windowTitle().toStdString(), window->isWindowModified(), fieldText("TermText")});
        return std::vector<int>(static_cast<std::size_t>(count), 4);
    };
    for (const char* button : {"UPPButton", "CollegeButton"}) {
        behind.clear();
        if (std::string(button) == "CollegeButton") click("CollegeRadioButton1");
        click(button);
        ASSERT_FALSE(behind.empty()) << button;
        int entry = 0;
        for (const Behind& b : behind) {
            SCOPED_TRACE(std::string(button) + " entry " + std::to_string(++entry) + ", term " + b.term);
            EXPECT_EQ(b.title, window->windowTitle().toStdString());
            // Modified as soon as the career has begun: a career is kept nowhere yet.
            EXPECT_EQ(b.modified, !b.term.empty() && b.term != "0");
        }
    }
    EXPECT_TRUE(window->isWindowModified()) << "the career's first entries came in the last click";
    delete mode;
}

TEST_F(TableDice, AnEntryCutShortIsAskedAgainAfterAResume) {
    auto* mode = new qt::TableDiceMode(*window, bar.get());
    mode->setOn(true);
    // The box is up for the third die of a Roll when the program dies: what
    // is kept beside the store then is all a restart finds.
    std::string kept;
    int asks = 0;
    mode->ask = [&](int count, const RollPurpose&) -> std::optional<std::vector<int>> {
        if (++asks == 3) {
            QFile file(qt::TableDiceMode::pendingFile());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            kept = file.readAll().toStdString();
            return std::nullopt;
        }
        return std::vector<int>(static_cast<std::size_t>(count), 2);
    };
    click("UPPButton");
    ASSERT_FALSE(kept.empty());
    const auto entry = qt::decodePendingEntry(kept);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->click, Wizard::Click::Roll);
    EXPECT_EQ(entry->dice, (std::vector<int>{2, 2, 2, 2}));

    // The restart: a new window and mode, the kept entry on disk.
    delete mode;
    dropWindow();
    session.setDice(&dice);
    makeWindow();
    window->show();
    auto* restarted = new qt::TableDiceMode(*window, bar.get());
    std::vector<std::string> asked;
    restarted->ask = [&](int count, const RollPurpose& purpose) -> std::optional<std::vector<int>> {
        asked.push_back(describeRoll(count, purpose));
        return std::vector<int>(static_cast<std::size_t>(count), 6);
    };
    auto writeKept = [&] {
        QFile file(qt::TableDiceMode::pendingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept.data(), static_cast<qint64>(kept.size()));
    };
    // Discarded at the resume question: nothing is asked, the entry is gone.
    writeKept();
    EXPECT_FALSE(restarted->resumeEntry(false));
    EXPECT_FALSE(QFile::exists(qt::TableDiceMode::pendingFile()));
    EXPECT_TRUE(asked.empty());
    // Resumed: the click runs again with the dice typed and asks for the third.
    writeKept();
    EXPECT_TRUE(restarted->resumeEntry(true));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.front(), "Endurance: roll 2D");
    EXPECT_EQ(fieldText("StrText"), "4");
    EXPECT_EQ(fieldText("DexText"), "4");
    EXPECT_EQ(fieldText("EndText"), "C");
    EXPECT_TRUE(window->wizard().state().dice.atTable);
    // A kept entry of another character is not replayed.
    writeKept();
    EXPECT_FALSE(restarted->resumeEntry(true));
    EXPECT_EQ(asked.size(), 4u);
}

}  // namespace
