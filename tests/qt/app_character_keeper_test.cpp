// Keeping characters in the real window: the save question on close, the
// roster copy, the Roster window, Open Recent, and resuming a character after
// the program was killed mid-career. Private data and settings folders.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileOpenEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include "app/character_keeper.hpp"
#include "app/desktop_open.hpp"
#include "app/file_commands.hpp"
#include "app/help_window.hpp"
#include "app/keeper_menus.hpp"
#include "app/menu_bar.hpp"
#include "app/pending_rolls.hpp"
#include "app/recent_files.hpp"
#include "app/roster.hpp"
#include "app/roster_window.hpp"
#include "charfile/save_character.hpp"
#include "dialogs/skill_dialog.hpp"
#include "store/resume_store.hpp"
#include "store/store_keys.hpp"
#include "store/unique_fd.hpp"
#include "wizard/qt/table_dice_mode.hpp"
#include "wizard/resume_record.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::app;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// Answers the dialogs that come up, in order: each step waits for a visible
// top-level widget of its kind and acts on it. What was shown is kept.
class Answers {
public:
    using Step = std::function<bool(QWidget*)>;  // true when it took the widget
    void then(Step step) { steps_.push_back(std::move(step)); }
    // Presses a message box's button of this role (or standard button).
    void pressInBox(const QString& objectName, QMessageBox::StandardButton button) {
        then([this, objectName, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || box->objectName() != objectName) return false;
            shown.push_back(objectName);
            box->button(button)->click();
            return true;
        });
    }
    void pressNamed(const QString& objectName, const QString& caption) {
        then([this, objectName, caption](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || box->objectName() != objectName) return false;
            shown.push_back(objectName);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption) b->click();
            return true;
        });
    }
    void start() {
        QTimer::singleShot(0, &context_, [this] { poll(); });
    }
    bool done() const { return steps_.empty(); }
    std::vector<QString> shown;

private:
    void poll() {
        if (steps_.empty()) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && steps_.front()(w)) {
                steps_.erase(steps_.begin());
                break;
            }
        }
        if (!steps_.empty()) QTimer::singleShot(5, &context_, [this] { poll(); });
    }
    std::vector<Step> steps_;
    QObject context_;  // its timers end with it
};

// Lets the Roster window finish reading its folder in the background.
void waitForList(RosterWindow* roster) {
    while (roster->isReading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The message boxes showing now, closed, with their object names.
std::vector<QString> closeMessageBoxes() {
    std::vector<QString> names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            names.push_back(box->objectName());
            box->close();
        }
    return names;
}

// Answers the skill dialog whenever one shows while it lives: a timer of the
// test's own, gone with it.
class SkillDialogAnswer {
public:
    explicit SkillDialogAnswer(std::function<void(dialogs::SelectSkillDialog*)> answer) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<dialogs::SelectSkillDialog*>(w); dialog && dialog->isVisible())
                    answer(dialog);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class Keeper : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        savedData_ = qgetenv("XDG_DATA_HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
        keeper = std::make_unique<CharacterKeeper>(*document, *window);
    }
    void TearDown() override {
        for (const QString& name : closeMessageBoxes()) ADD_FAILURE() << "left open: " << name.toStdString();
        delete rosterWindowShown;
        if (tableDice) tableDice->setOn(false);  // the setting outlives the test
        keeper.reset();
        qputenv("XDG_DATA_HOME", savedData_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        WindowFixture::TearDown();
    }

    // Musters out and takes the benefits, to the final page.
    void finishCareer() {
        click("ReenlistRadioButton1");
        script({T(7)});
        click("ReenlistButton");
        ASSERT_EQ(pageShown(), Page::Muster);
        click("MusterRadioButton1");
        for (int press = 0; press < 10 && pageShown() == Page::Muster; ++press) {
            script({D(3), D(2), D(4), D(1), D(5), D(6)});
            click("MusterButton");
        }
        ASSERT_EQ(pageShown(), Page::Final);
    }
    // A new window and keeper on the store as the last one left it, as the
    // next start of the program would see it.
    void reopenWindow(bool typedDice = false) {
        keeper.reset();
        dropWindow();
        tableDice = nullptr;
        session.setDice(&dice);  // the dice box's mode gives back the default source as it goes
        makeWindow();
        window->show();
        if (typedDice) typeDiceAtTheTable();
        keeper = std::make_unique<CharacterKeeper>(*document, *window);
    }
    // Dice > Roll My Own Dice on, as start-up makes it before the keeper: the
    // dice box answers with the scripted dice, as a player typing them.
    void typeDiceAtTheTable() {
        tableDice = new qt::TableDiceMode(*window, nullptr);  // the window's child
        tableDice->ask = [this](int count, const RollPurpose&) -> std::optional<std::vector<int>> {
            std::vector<int> typed;
            for (int i = 0; i < count; ++i) typed.push_back(dice.rollDie());
            return typed;
        };
        tableDice->setOn(true);
    }

    // A child forked while other threads run may wait forever on a lock one
    // of them held; ctest runs each test in a process of its own, which has
    // none, but a whole test binary run in one process may (an earlier
    // test's worker threads).
    static bool otherThreadsRun() {
        std::error_code error;
        const auto tasks = std::filesystem::directory_iterator("/proc/self/task", error);
        return std::distance(tasks, std::filesystem::directory_iterator()) > 1;
    }

    // The child serves a term (so the career has a resume record),
    // reenlists, and is killed in the next term's skill dialog, writing down
    // what it shows then. A new window resumes it as start-up does.
    void killInTheSkillDialogAndResume(bool atTable) {
        const std::string seenFile = (folder / "seen-in-dialog.txt").string();
        auto seenInDialog = [this](dialogs::SelectSkillDialog* dialog) {
            std::string seen = dialog->findChild<QLabel*>("SkillsLabel")->text().toStdString() + "\n";
            for (const std::string& line : windowLog()) seen += line + "\n";
            return seen;
        };
        if (otherThreadsRun()) GTEST_SKIP() << "forks: needs a process without other threads, as ctest runs it";
        reconnect();  // no store connection crosses the fork
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (atTable) reopenWindow(true);
            keeper->resumeAtStart();
            serveATerm();
            click("ReenlistRadioButton0");
            script({T(7)});
            click("ReenlistButton");
            if (pageShown() != Page::OfficeReassign) _exit(3);
            // Training, survived, a skill this year: Ship School, whose
            // first skill is Space, which asks.
            script({T(3), T(8), T(12), D(1), D(1)});
            SkillDialogAnswer killed([&](dialogs::SelectSkillDialog* dialog) {
                std::ofstream(seenFile) << seenInDialog(dialog);
                raise(SIGKILL);
            });
            click("OfficeReassignButton");
            _exit(4);  // the dialog never showed
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        EXPECT_EQ(QFile::exists(pendingRollsFile()), !atTable);
        EXPECT_EQ(QFile::exists(qt::TableDiceMode::pendingFile()), atTable);
        std::ifstream seenIn(seenFile);
        const std::string seenWhenKilled{std::istreambuf_iterator<char>(seenIn), {}};
        ASSERT_EQ(seenWhenKilled.substr(0, seenWhenKilled.find('\n')), "Space requires a specific Skill selection");

        reopenWindow(atTable);
        // Only what the step rolls after the dialog: the school's second
        // skill (Vacc Suit), then a fatal year.
        script(std::vector<Roll>{D(2)} + kFatalYear);
        std::vector<std::string> seen;
        SkillDialogAnswer select([&](dialogs::SelectSkillDialog* dialog) {
            seen.push_back(seenInDialog(dialog));
            dialog->findChild<QAbstractButton*>("SelectSkillButton")->click();
        });
        Answers answers;
        answers.pressNamed("ResumeQuestion", "Resume");
        answers.start();
        const bool resumed = keeper->resumeAtStart();
        if (tableDice) tableDice->resumeEntry(resumed);

        ASSERT_TRUE(answers.done());
        EXPECT_EQ(seen, std::vector<std::string>{seenWhenKilled}) << "the same dialog over the same rolls";
        const auto log = windowLog();
        EXPECT_NE(std::find(log.begin(), log.end(), "Vacc Suit +1"), log.end());
        EXPECT_EQ(pageShown(), Page::Final) << "the step went on after the dialog";
        EXPECT_EQ(dice.remaining(), 0u) << "the step's own dice first, then the new ones";
        EXPECT_FALSE(QFile::exists(pendingRollsFile()));
    }
    // A file where the roster folder should be: no roster copy can be made.
    static void blockRosterFolder() {
        QDir().mkpath(QFileInfo(rosterFolder()).path());
        QFile blocker(rosterFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QStringList rosterFiles() const { return QDir(rosterFolder()).entryList({"*.vcr3"}, QDir::Files, QDir::Name); }

    struct Shown {
        std::vector<std::string> header;
        Page page;
        std::vector<std::string> log;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const {
        Shown s{{}, pageShown(), windowLog()};
        for (const char* field : {"NameText", "StrText", "DexText", "EndText", "IntText", "EduText", "SocText",
                                  "NobilityText", "AgeText", "OfficeText", "RankText", "TermText"})
            s.header.push_back(fieldText(field));
        return s;
    }

    std::unique_ptr<CharacterKeeper> keeper;
    RosterWindow* rosterWindowShown = nullptr;
    qt::TableDiceMode* tableDice = nullptr;  // the window's, when the dice are typed

private:
    QByteArray savedData_, savedConfig_;
};

TEST_F(Keeper, ClosingAnUnsavedCharacterAsksAndCancelKeepsEverything) {
    keeper->resumeAtStart();
    serveATerm();
    EXPECT_TRUE(keeper->isUnsaved());
    EXPECT_EQ(window->windowTitle(), "Untitled[*] - Zelvars");
    EXPECT_TRUE(window->isWindowModified());
    const Shown before = shown();

    Answers answers;
    answers.pressInBox("SaveChangesQuestion", QMessageBox::Cancel);
    answers.start();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(answers.shown, std::vector<QString>{"SaveChangesQuestion"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(store::readResume(session).has_value()) << "still resumable";

    Answers discard;
    discard.pressInBox("SaveChangesQuestion", QMessageBox::Discard);
    discard.start();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(discard.done());
    EXPECT_EQ(Module1::GetInt(session, key::kTerm), 0) << "the store is left empty";
    EXPECT_FALSE(store::readResume(session).has_value()) << "a clean close leaves nothing to resume";
    EXPECT_EQ(rosterFiles().size(), 1) << "the discarded character is still in the roster";
}

TEST_F(Keeper, AFailedSaveKeepsTheWindowOpenAndASavedCharacterClosesWithoutAsking) {
    keeper->resumeAtStart();
    serveATerm();
    // A pipe where the file should go: the safe writer refuses it.
    const QString here = QString::fromStdString(folder.string());
    ASSERT_EQ(mkfifo((folder / "pipe.vcr3").c_str(), 0600), 0);
    const QString good = QString::fromStdString((folder / "kept.vcr3").string());
    auto chooseInDialog = [here](const QString& name) {
        return [here, name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog) return false;
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            dialog->setDirectory(here);
            dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept");
            return true;
        };
    };

    Answers failing;
    failing.pressInBox("SaveChangesQuestion", QMessageBox::Save);
    failing.then(chooseInDialog("pipe.vcr3"));
    failing.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || box->icon() != QMessageBox::Warning) return false;
        failing.shown.push_back(box->text());
        box->accept();
        return true;
    });
    failing.start();
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(failing.done());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pageShown(), Page::Reenlist);
    EXPECT_TRUE(keeper->isUnsaved());

    Answers saving;
    saving.then(chooseInDialog("kept.vcr3"));
    saving.start();
    EXPECT_TRUE(keeper->save());
    EXPECT_FALSE(keeper->isUnsaved());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(recentFiles().value(0), good);
    EXPECT_EQ(window->windowTitle(), "kept[*] - Zelvars") << "an unnamed character is named by its file";

    // Any later change makes it unsaved again.
    find<QLineEdit>("NameText")->setText("Ilsa Varn");
    emit find<QLineEdit>("NameText")->textEdited("Ilsa Varn");
    EXPECT_TRUE(keeper->isUnsaved());
    EXPECT_EQ(window->windowTitle(), "Ilsa Varn[*] - Zelvars");
}

TEST_F(Keeper, AnOpenedCharacterChangedAfterOpeningIsAskedAboutAlsoWhenAFileIsHandedOver) {
    keeper->resumeAtStart();
    ASSERT_TRUE(keeper->openFile(goldenCharacterFile()));
    EXPECT_FALSE(keeper->isUnsaved()) << "what was opened is what the file holds";
    find<QLineEdit>("NameText")->setText("Ilsa Varn");
    emit find<QLineEdit>("NameText")->textEdited("Ilsa Varn");
    EXPECT_TRUE(keeper->isUnsaved());
    EXPECT_TRUE(window->isWindowModified());

    // A file handed over from the desktop or a second copy asks first too.
    Answers cancel;
    cancel.pressInBox("SaveChangesQuestion", QMessageBox::Cancel);
    cancel.start();
    {
        DesktopOpen desktop(*keeper, window.get());
        qApp->installEventFilter(&desktop);
        QFileOpenEvent handedOver(goldenCharacterFile());
        QApplication::sendEvent(qApp, &handedOver);
    }
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(fieldText("NameText"), "Ilsa Varn") << "Cancel keeps the edited character";

    Answers discard;
    discard.pressInBox("SaveChangesQuestion", QMessageBox::Discard);
    discard.start();
    keeper->openWhenFree(goldenCharacterFile());
    EXPECT_TRUE(discard.done());
    EXPECT_NE(fieldText("NameText"), "Ilsa Varn");
    EXPECT_FALSE(keeper->isUnsaved());
    ASSERT_EQ(rosterFiles().size(), 1) << "the discarded edit is still in the roster";
    EXPECT_TRUE(rosterFiles()[0].endsWith(" Ilsa Varn.vcr3")) << rosterFiles()[0].toStdString();
}

// The document the keeper looks after: named by the character or its file,
// marked when changed since it was opened, each change of the mark told
// once, and the file let go of when Roll replaces the character.
TEST_F(Keeper, TheDocumentFollowsTheCharacterThroughAnOpenAnEditAndARoll) {
    keeper->resumeAtStart();
    std::vector<bool> marks;
    QObject::connect(document.get(), &qt::CharacterDocument::modifiedChanged, window.get(),
                     [&](bool modified) { marks.push_back(modified); });
    const QString golden = goldenCharacterFile();
    ASSERT_TRUE(keeper->openFile(golden));
    EXPECT_EQ(document->filePath(), golden);
    EXPECT_EQ(document->title().toStdString(), fieldText("NameText"));
    EXPECT_TRUE(marks.empty()) << "what was opened is what the file holds";

    find<QLineEdit>("NameText")->setText("");
    emit find<QLineEdit>("NameText")->textEdited("");
    EXPECT_EQ(document->title(), "golden") << "without a name, the file's";
    EXPECT_EQ(window->windowTitle(), "golden[*] - Zelvars");
    EXPECT_EQ(marks, std::vector<bool>{true});

    rollInWindow({});
    EXPECT_TRUE(document->filePath().isEmpty()) << "the file went with the character it held";
    EXPECT_EQ(document->title(), "Untitled");
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
    EXPECT_EQ(rosterFiles().size(), 1) << "the edited character was kept before it went";
}

TEST_F(Keeper, RollAfterAServedTermKeepsOneRosterFileAndReRollsKeepNone) {
    keeper->resumeAtStart();
    rollInWindow({});
    rollInWindow({});
    EXPECT_FALSE(keeper->isUnsaved()) << "a character on Page::College is never unsaved";
    EXPECT_TRUE(rosterFiles().isEmpty());

    serveATerm();
    find<QLineEdit>("NameText")->setText("Ilsa/Varn");
    emit find<QLineEdit>("NameText")->textEdited("Ilsa/Varn");
    rollInWindow({});  // never asks
    ASSERT_EQ(rosterFiles().size(), 1);
    EXPECT_TRUE(rosterFiles()[0].endsWith(" Ilsa-Varn.vcr3")) << rosterFiles()[0].toStdString();
    const RosterEntry entry = readRosterEntry(QDir(rosterFolder()).filePath(rosterFiles()[0]));
    EXPECT_EQ(entry.name, "Ilsa/Varn");
    EXPECT_EQ(entry.upp, "777777");
    EXPECT_EQ(entry.terms, "1");
    EXPECT_EQ(entry.fate, "in progress");
    rollInWindow({});
    EXPECT_EQ(rosterFiles().size(), 1);
}

TEST_F(Keeper, AFinishedCareerIsInTheRosterWindowAndOpensFromIt) {
    keeper->resumeAtStart();
    serveATerm();
    finishCareer();
    ASSERT_EQ(rosterFiles().size(), 1) << "kept when the final page comes up";
    const Shown finished = shown();
    rollInWindow({.str = 2});
    ASSERT_EQ(rosterFiles().size(), 1) << "the same character is updated, not written again";

    rosterWindowShown = new RosterWindow(*keeper, window.get());
    rosterWindowShown->show();
    waitForList(rosterWindowShown);
    QTreeView* list = rosterWindowShown->list();
    const QAbstractItemModel* rows = list->model();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 1).data().toString().toStdString(), "777777");
    EXPECT_EQ(rows->index(0, 4).data().toString().toStdString(), "finished");
    list->setCurrentIndex(rows->index(0, 0));
    rosterWindowShown->openSelected();
    EXPECT_EQ(pageShown(), Page::Final);
    EXPECT_EQ(fieldText("StrText"), "7");
    EXPECT_EQ(shown().log, finished.log);
    EXPECT_EQ(rosterFiles().size(), 1);

    // Delete asks first; Cancel keeps the file, Yes removes it.
    for (auto [answer, filesLeft] : {std::pair{QMessageBox::Cancel, 1}, std::pair{QMessageBox::Yes, 0}}) {
        Answers answers;
        answers.pressInBox("RosterDeleteQuestion", answer);
        answers.start();
        list->setCurrentIndex(rows->index(0, 0));
        rosterWindowShown->deleteSelected();
        EXPECT_TRUE(answers.done());
        EXPECT_EQ(rosterFiles().size(), filesLeft);
        EXPECT_EQ(rows->rowCount(), filesLeft);
    }
}

// Opened as File > Roster… opens it (shown, raised, activated), the window
// reads its folder once; coming back to it from another window reads it again.
TEST_F(Keeper, OpeningTheRosterWindowReadsTheFolderOnce) {
    keeper->resumeAtStart();
    serveATerm();
    ASSERT_TRUE(keeper->keepInRoster());
    ASSERT_EQ(rosterFiles().size(), 1);
    auto readings = std::make_shared<std::atomic<int>>(0);
    rosterWindowShown = new RosterWindow(*keeper, window.get());
    rosterWindowShown->setFolderReader(
        [readings](const QString& folder, const std::vector<RosterEntry>& known, const std::atomic<bool>* stop) {
            ++*readings;
            return listRosterFiles(folder, known, stop);
        });
    // Every event the platform sends for it handled, and any reading done.
    auto settle = [this] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            waitForList(rosterWindowShown);
        }
    };
    rosterWindowShown->show();
    rosterWindowShown->raise();
    rosterWindowShown->activateWindow();
    settle();
    ASSERT_TRUE(rosterWindowShown->isActiveWindow());
    EXPECT_EQ(readings->load(), 1);
    EXPECT_EQ(rosterWindowShown->list()->model()->rowCount(), 1);

    window->activateWindow();
    settle();
    ASSERT_FALSE(rosterWindowShown->isActiveWindow());
    EXPECT_EQ(readings->load(), 1) << "leaving it reads nothing";
    rosterWindowShown->activateWindow();
    settle();
    EXPECT_EQ(readings->load(), 2) << "coming back reads the folder again";
}

TEST_F(Keeper, AReopenedCharacterKeepsItsOneRosterFile) {
    keeper->resumeAtStart();
    serveATerm();
    finishCareer();
    ASSERT_EQ(rosterFiles().size(), 1);
    const QString stamp = rosterFiles()[0].left(19);
    // Saved elsewhere, as File > Save does, on another day.
    const std::string saved = (folder / "saved.vcr3").string();
    ASSERT_TRUE(charfile::saveCharacter(session, saved, "3/4/27"));
    rollInWindow({});

    // From the saved file and from the roster's own: changed, then replaced.
    for (const char* name : {"Ilsa Varn", "Ilsa Marn"}) {
        const QString opened = rosterFiles()[0].endsWith("Ilsa Varn.vcr3")
                                   ? QDir(rosterFolder()).filePath(rosterFiles()[0])
                                   : QString::fromStdString(saved);
        ASSERT_TRUE(keeper->openFile(opened));
        find<QLineEdit>("NameText")->setText(name);
        emit find<QLineEdit>("NameText")->textEdited(name);
        Answers discard;
        discard.pressInBox("SaveChangesQuestion", QMessageBox::Discard);
        discard.start();
        ASSERT_TRUE(keeper->openFile(goldenCharacterFile()));
        EXPECT_TRUE(discard.done());
        ASSERT_EQ(rosterFiles().size(), 1) << "one roster file for the character, opened from " << opened.toStdString();
        EXPECT_EQ(rosterFiles()[0], stamp + " " + name + ".vcr3") << "the career's own file, under its new name";
    }
}

TEST_F(Keeper, AnUnwritableRosterFolderIsToldOnceAndLosesNothing) {
    blockRosterFolder();
    keeper->resumeAtStart();
    serveATerm();
    finishCareer();
    EXPECT_EQ(closeMessageBoxes(), std::vector<QString>{"RosterFailure"});
    const Shown finished = shown();
    keeper->keepInRoster();
    EXPECT_EQ(shown(), finished) << "the character on screen is untouched";
    Answers discard;  // Roll asks, since the character is kept nowhere
    discard.pressInBox("RosterFailureBeforeRoll", QMessageBox::Discard);
    discard.start();
    serveATerm();
    EXPECT_TRUE(closeMessageBoxes().empty()) << "told once per run";
    EXPECT_EQ(pageShown(), Page::Reenlist);
}

// Roll replaces the character: when the roster cannot keep it, Roll asks
// every time, and Cancel keeps the character on screen.
TEST_F(Keeper, RollWithAnUnwritableRosterAsksEveryTimeAndCancelKeepsTheCharacter) {
    blockRosterFolder();
    keeper->resumeAtStart();
    serveATerm();
    const Shown served = shown();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Answers cancel;
        cancel.pressInBox("RosterFailureBeforeRoll", QMessageBox::Cancel);
        cancel.start();
        click("UPPButton");
        EXPECT_TRUE(cancel.done()) << "asked";
        EXPECT_EQ(shown(), served) << "Cancel keeps the character on screen";
        EXPECT_TRUE(keeper->isUnsaved());
    }
    closeMessageBoxes();  // the once-per-run warning of the first failure
    Answers discard;
    discard.pressInBox("RosterFailureBeforeRoll", QMessageBox::Discard);
    discard.start();
    rollInWindow({});
    EXPECT_TRUE(discard.done());
    EXPECT_EQ(pageShown(), Page::College);
    EXPECT_EQ(Module1::GetInt(session, key::kTerm), 0);
}

// A record left by a crash is asked about before anything of it is shown;
// Discard never shows it, and it is kept in the roster all the same.
TEST_F(Keeper, DiscardingACharacterLeftByACrashNeverShowsItAndKeepsItInTheRoster) {
    keeper->resumeAtStart();
    serveATerm();
    find<QLineEdit>("NameText")->setText("Ilsa Varn");
    emit find<QLineEdit>("NameText")->textEdited("Ilsa Varn");
    ASSERT_TRUE(store::readResume(session).has_value());
    ASSERT_TRUE(rosterFiles().isEmpty());

    reopenWindow();
    std::vector<std::string> whileAsked;
    Answers answers;
    answers.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || box->objectName() != "ResumeQuestion") return false;
        // Read without making a log window, which a fresh start has not.
        const qt::LogWindow* log = window->log().existing();
        whileAsked = {fieldText("NameText"), std::to_string(log ? windowLog().size() : 0)};
        box->findChild<QAbstractButton*>("DiscardButton")->click();
        return true;
    });
    answers.start();
    keeper->resumeAtStart();
    ASSERT_TRUE(answers.done());
    EXPECT_EQ(whileAsked, (std::vector<std::string>{"", "0"})) << "nothing shown before the answer";
    EXPECT_EQ(pageShown(), Page::College);
    EXPECT_TRUE(window->wizard().state().collegePlacardVisible) << "the college page as at a fresh start";
    EXPECT_FALSE(window->log().existing() && window->log().existing()->isVisible())
        << "no log window before the first Roll";
    EXPECT_EQ(fieldText("NameText"), "");
    EXPECT_EQ(Module1::GetInt(session, key::kTerm), 0);
    EXPECT_FALSE(store::readResume(session).has_value());
    ASSERT_EQ(rosterFiles().size(), 1);
    EXPECT_TRUE(rosterFiles()[0].endsWith(" Ilsa Varn.vcr3")) << rosterFiles()[0].toStdString();
    const RosterEntry kept = readRosterEntry(QDir(rosterFolder()).filePath(rosterFiles()[0]));
    EXPECT_EQ(kept.terms, "1");
    EXPECT_EQ(kept.upp, "777777");
}

// Records no career could leave get the "damaged" notice and are never
// applied, whatever the answer would have been; a record naming a roster
// file outside the roster folder never has that file replaced.
TEST_F(Keeper, ResumeRecordsBeyondACareersReachAreDiscardedAsDamaged) {
    serveATerm();
    const ResumeRecord base = captureResume(window->wizard());
    ResumeRecord hugeLine = base;
    hugeLine.log += std::string(10'000'000, 'x') + "\n";
    ResumeRecord endless = base;
    endless.state.totalRolls = 2'000'000'000;
    const struct {
        const char* what;
        ResumeRecord record;
    } cases[] = {{"a 10 MB log line", hugeLine}, {"two billion benefit rolls", endless}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reopenWindow();
        ASSERT_TRUE(store::writeResume(session, encodeResume(c.record)));
        Answers answers;
        answers.pressInBox("ResumeDamaged", QMessageBox::Ok);
        answers.start();
        keeper->resumeAtStart();
        EXPECT_EQ(answers.shown, std::vector<QString>{"ResumeDamaged"});
        EXPECT_EQ(pageShown(), Page::College);
        EXPECT_TRUE(window->wizard().state().collegePlacardVisible);
        EXPECT_FALSE(window->log().existing() && window->log().existing()->isVisible());
        EXPECT_TRUE(windowLog().empty());
        EXPECT_FALSE(store::readResume(session).has_value());
    }

    reopenWindow();
    keeper->resumeAtStart();
    serveATerm();
    const std::string precious = (folder / "precious.vcr3").string();
    std::ofstream(precious) << "mine\n";
    ResumeRecord elsewhere = captureResume(window->wizard());
    elsewhere.rosterFile = precious;
    reopenWindow();
    ASSERT_TRUE(store::writeResume(session, encodeResume(elsewhere)));
    Answers resume;
    resume.pressNamed("ResumeQuestion", "Resume");
    resume.start();
    keeper->resumeAtStart();
    ASSERT_TRUE(resume.done());
    find<QLineEdit>("NameText")->setText("Other");
    emit find<QLineEdit>("NameText")->textEdited("Other");
    keeper->keepInRoster();
    std::ifstream in(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine\n") << "the user's file is left alone";
    EXPECT_EQ(rosterFiles().size(), 1);
}

TEST_F(Keeper, OpenRecentListsTheLastFilesAndDropsOneThatHasGone) {
    const QString gone = QString::fromStdString((folder / "gone.vcr3").string());
    const QString golden = QFileInfo(goldenCharacterFile()).absoluteFilePath();
    rememberRecentFile(gone);
    ASSERT_TRUE(keeper->openFile(golden));
    EXPECT_EQ(recentFiles(), (QStringList{golden, gone}));

    AppMenuBar* bar = MenuBar1(window.get());
    new KeeperMenus(bar, *keeper, window.get());  // the window's child
    auto* recent = bar->findChild<QMenu*>("OpenRecentMenu");
    ASSERT_TRUE(recent);
    emit recent->aboutToShow();
    QStringList captions;
    for (QAction* item : recent->actions()) captions << item->text();
    EXPECT_EQ(captions, (QStringList{"golden", "gone", "", "Clear Menu"}));

    Answers answers;
    answers.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        answers.shown.push_back(box->text());
        box->accept();
        return true;
    });
    answers.start();
    recent->actions()[1]->trigger();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(answers.shown[0].contains("gone.vcr3"));
    EXPECT_EQ(recentFiles(), QStringList{golden});

    for (int i = 0; i < 12; ++i) rememberRecentFile(QString("/tmp/file%1.vcr3").arg(i));
    EXPECT_EQ(recentFiles().size(), kRecentFilesKept);
    emit recent->aboutToShow();
    recent->findChild<QAction*>("ClearRecentMenuItem")->trigger();
    EXPECT_TRUE(recentFiles().isEmpty());
}

// The Roster window and the guide first open over the main window, wherever
// it stands; the Roster window opens again where the user left it.
TEST_F(Keeper, TheRosterAndTheGuideFirstOpenOverTheMainWindow) {
    AppMenuBar* bar = MenuBar1(window.get());
    window->setMenuBar(bar);
    const KeeperMenus* keeperMenus = new KeeperMenus(bar, *keeper, window.get());  // the window's child
    const HelpMenu* helpMenu = new HelpMenu(bar, window.get());                    // the window's child
    // In the middle of the screen, so that both fit centred on it.
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->frameGeometry().center() + window->frameGeometry().topLeft());
    const QPoint centre = window->frameGeometry().center();
    const std::function<QWidget*()> opened[] = {[&] { return static_cast<QWidget*>(keeperMenus->rosterWindow()); },
                                                [&] { return static_cast<QWidget*>(helpMenu->helpWindow()); }};
    const char* items[] = {"RosterMenuItem", "HelpGuideMenuItem"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(items[i]);
        bar->findChild<QAction*>(items[i])->trigger();
        QWidget* shown = opened[i]();
        ASSERT_TRUE(shown && shown->isVisible());
        const QRect frame = shown->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << "wholly on the screen";
        EXPECT_LE(std::abs(frame.center().x() - centre.x()), 1) << "centred across the main window";
        if (frame.height() < screen.height()) {
            EXPECT_LE(std::abs(frame.center().y() - centre.y()), 1) << "and down it, where it fits";
        }
    }
    delete helpMenu->helpWindow();

    RosterWindow* roster = keeperMenus->rosterWindow();
    roster->move(roster->pos() + QPoint(17, 9));
    const QPoint putThere = roster->pos();
    roster->close();
    bar->findChild<QAction*>("RosterMenuItem")->trigger();
    EXPECT_EQ(keeperMenus->rosterWindow(), roster);
    EXPECT_EQ(roster->pos(), putThere) << "opened again where the user left it";
    waitForList(roster);
}

TEST_F(Keeper, ADamagedResumeRecordIsDiscardedWithOneNotice) {
    serveATerm();
    ASSERT_TRUE(store::writeResume(session, "format=1\npage=99\n"));
    Answers answers;
    answers.pressInBox("ResumeDamaged", QMessageBox::Ok);
    answers.start();
    keeper->resumeAtStart();
    EXPECT_EQ(answers.shown, std::vector<QString>{"ResumeDamaged"});
    EXPECT_FALSE(store::readResume(session).has_value());
    EXPECT_EQ(Module1::GetInt(session, key::kTerm), 0);
    EXPECT_EQ(pageShown(), Page::College);
    EXPECT_TRUE(rosterFiles().isEmpty());
}

// Killed while a step waits in the skill dialog, the character resumes with
// the same dialog over the same table roll, whatever the dice would say now:
// killing the program is no way to roll a step again.
TEST_F(Keeper, AStepKilledInItsDialogResumesOnTheDiceItRolled) { killInTheSkillDialogAndResume(false); }

// The same with the dice typed at the table: the dice box's entry brings the
// click back with the dice typed, and nothing is asked again up to the dialog.
TEST_F(Keeper, AStepKilledInItsDialogResumesOnTheDiceTypedAtTheTable) { killInTheSkillDialogAndResume(true); }

// The child plays a term in its own window and is killed; a new window
// resumes it. Finishing it then writes the same file as a career played
// through without a break.
// The record a click leaves in the store is the character as the click left
// it on screen, however many changes the click went through on the way.
TEST_F(Keeper, EveryClickLeavesTheRecordOfWhatItShows) {
    keeper->resumeAtStart();
    auto recordShowsScreen = [this](const std::string& after) {
        const auto text = store::readResume(session);
        ASSERT_TRUE(text.has_value()) << after;
        const auto stored = decodeResume(*text);
        ASSERT_TRUE(stored.has_value()) << after;
        const ResumeRecord screen = captureResume(document->wizard());
        EXPECT_TRUE(stored->state == screen.state) << after;
        EXPECT_EQ(stored->header, screen.header) << after;
        EXPECT_EQ(stored->log, screen.log) << after;
    };
    serveATerm();  // Roll, a choice, and a Continue through a whole term of pages
    recordShowsScreen("a term served");
    const struct {
        const char* button;
        std::vector<Roll> dice;
        Page page;
    } clicks[] = {
        {"ReenlistRadioButton1", {}, Page::Reenlist},
        {"ReenlistButton", {T(7)}, Page::Muster},
        {"MusterRadioButton1", {}, Page::Muster},
    };
    for (const auto& c : clicks) {
        script(c.dice);
        click(c.button);
        ASSERT_EQ(pageShown(), c.page) << c.button;
        recordShowsScreen(std::string("after ") + c.button);
    }
    for (int press = 0; press < 10 && pageShown() == Page::Muster; ++press) {
        script({D(3), D(2), D(4), D(1), D(5), D(6)});
        click("MusterButton");
        recordShowsScreen("a benefit roll");
    }
    ASSERT_EQ(pageShown(), Page::Final);
}

TEST_F(Keeper, ACareerKilledMidwayResumesAndEndsAsIfNeverInterrupted) {
    if (otherThreadsRun()) GTEST_SKIP() << "forks: needs a process without other threads, as ctest runs it";
    reconnect();  // no store connection crosses the fork
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        keeper->resumeAtStart();
        serveATerm();
        click("ReenlistRadioButton0");  // chosen, not yet pressed
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // A new window on the store the killed one left.
    reopenWindow();
    Answers answers;
    answers.pressNamed("ResumeQuestion", "Resume");
    answers.start();
    keeper->resumeAtStart();
    ASSERT_TRUE(answers.done());
    const Shown resumed = shown();
    EXPECT_TRUE(find<QAbstractButton>("ReenlistRadioButton0")->isChecked());
    EXPECT_TRUE(keeper->isUnsaved());
    click("ReenlistRadioButton1");
    finishCareer();
    const std::string resumedFile = (folder / "resumed.vcr3").string();
    ASSERT_TRUE(charfile::saveCharacter(session, resumedFile, "12/12/26").ok());
    const QString resumedRoster = QDir(rosterFolder()).filePath(rosterFiles().value(0));

    // The same career without a break, in a fresh window.
    Answers discard;
    discard.pressInBox("SaveChangesQuestion", QMessageBox::Discard);
    discard.start();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(store::readResume(session).has_value());
    reopenWindow();
    keeper->resumeAtStart();
    dice = ScriptedDice();  // the dice the first finish left unused are not this career's
    serveATerm();
    click("ReenlistRadioButton0");
    EXPECT_EQ(shown().header, resumed.header);
    EXPECT_EQ(shown().page, resumed.page);
    EXPECT_EQ(shown().log, resumed.log);
    click("ReenlistRadioButton1");
    finishCareer();
    const std::string plainFile = (folder / "plain.vcr3").string();
    ASSERT_TRUE(charfile::saveCharacter(session, plainFile, "12/12/26").ok());

    QFile a(QString::fromStdString(resumedFile)), b(QString::fromStdString(plainFile));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll().toStdString(), b.readAll().toStdString());
    EXPECT_EQ(rosterFiles().size(), 2) << "the resumed character kept its one roster file";
    EXPECT_TRUE(QFileInfo::exists(resumedRoster));
}

}  // namespace

namespace {

// A full roster: every file listed from its header, and the oldest beyond
// the limit pruned by name, which sorts by time.
TEST_F(Keeper, AFullRosterListsEveryFileAndPrunesTheOldest) {
    QDir().mkpath(rosterFolder());
    QFile golden(goldenCharacterFile());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    QStringList names;
    for (int i = 0; i < kRosterKeep + 3; ++i) {
        const QDateTime when = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(i * 61);
        names << rosterFileName(rosterStamp(when), QString("Character %1").arg(i));
        QFile file(QDir(rosterFolder()).filePath(names.back()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const std::vector<RosterEntry> entries = listRoster(rosterFolder());
    ASSERT_EQ(entries.size(), static_cast<size_t>(kRosterKeep + 3));
    EXPECT_EQ(entries.front().path, QDir(rosterFolder()).filePath(names.back())) << "newest first";
    EXPECT_EQ(entries.front().terms, "4");
    EXPECT_EQ(entries.front().rank, "Chief Clerk");
    EXPECT_EQ(entries.front().upp, "7A8B9C");

    pruneRoster(rosterFolder());
    const QStringList left = rosterFiles();
    ASSERT_EQ(left.size(), kRosterKeep);
    EXPECT_EQ(left.front(), names[3]);
    EXPECT_EQ(left.back(), names.back());
}

// What the roster folder may hold besides character files. Each case puts
// one hostile name beside a good file; listing must return the good file
// alone, and in bounded time: a reader left waiting in open() on a pipe is
// released by opening the pipe's other end, so the test fails rather than
// hangs.
TEST_F(Keeper, HostileRosterFoldersListOnlyRegularFilesAndNeverWait) {
    const QString roster = rosterFolder();
    const std::string fifo = (folder / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::function<bool(const QString& path)> make;
    } cases[] = {
        {"a link to a pipe", [&](const QString& path) { return QFile::link(QString::fromStdString(fifo), path); }},
        {"a pipe", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to a device", [](const QString& path) { return QFile::link("/dev/zero", path); }},
        {"a dangling link", [&](const QString& path) { return QFile::link(roster + "/nowhere", path); }},
        {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
        {"a link to a folder",
         [&](const QString& path) { return QFile::link(QString::fromStdString(folder.string()), path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(roster).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(roster));
        ASSERT_TRUE(QFile::copy(goldenCharacterFile(), roster + "/2026-01-01 00-00-00 Good.vcr3"));
        const QString hostile = roster + "/2026-01-02 00-00-00 Hostile.vcr3";
        ASSERT_TRUE(c.make(hostile));

        std::promise<std::vector<RosterEntry>> listed;
        std::future<std::vector<RosterEntry>> result = listed.get_future();
        std::thread reader([&] { listed.set_value(listRoster(roster)); });
        const bool finished = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!finished) UniqueFd(::open(QFile::encodeName(hostile).constData(), O_WRONLY | O_NONBLOCK));  // lets it go
        reader.join();
        ASSERT_TRUE(finished) << "listing waited on the hostile file";
        const std::vector<RosterEntry> entries = result.get();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].path.endsWith("Good.vcr3"));
        EXPECT_EQ(entries[0].terms, "4");
    }
}

// A full roster beside files the user named: pruning counts and removes only
// the program's own stamped files, the least recently changed first, and
// never the file it has just written.
TEST_F(Keeper, PruningTouchesOnlyStampedFilesByDateAndSparesTheOneJustWritten) {
    const QDir roster(rosterFolder());
    ASSERT_TRUE(QDir().mkpath(roster.path()));
    QFile golden(goldenCharacterFile());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    auto write = [&](const QString& name, const QDateTime& modified) {
        QFile file(roster.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    QStringList user;
    for (int i = 0; i < kRosterKeep; ++i) {
        user << QString("Keeper %1.vcr3").arg(i, 3, 10, QChar('0'));
        write(user.back(), start);
    }
    // Stamped names in the reverse order of their dates: the stamp says when a
    // career began, the date when it was last kept.
    QStringList stamped;
    for (int i = 0; i < kRosterKeep + 3; ++i) {
        stamped << rosterFileName(rosterStamp(start.addDays(1000 - i)), QString("Career %1").arg(i));
        write(stamped.back(), start.addSecs(i * 60));
    }
    ASSERT_TRUE(QFile::link(roster.filePath(stamped[1]), roster.filePath("2025-01-01 00-00-00 Link.vcr3")));

    pruneRoster(roster.path(), roster.filePath(stamped[0]));
    for (const QString& name : user) EXPECT_TRUE(roster.exists(name)) << name.toStdString();
    EXPECT_TRUE(roster.exists(stamped[0])) << "the file just written stays though it is the oldest";
    EXPECT_FALSE(roster.exists(stamped[1]));
    EXPECT_FALSE(roster.exists(stamped[2]));
    EXPECT_FALSE(roster.exists(stamped[3]));
    EXPECT_TRUE(roster.exists(stamped[4]));
    EXPECT_TRUE(roster.exists(stamped.back()));
    EXPECT_TRUE(QFileInfo(roster.filePath("2025-01-01 00-00-00 Link.vcr3")).isSymLink()) << "links are not removed";
}

// The same through the window: a roster folder full of named files does not
// make Roll throw away the career it has just kept.
TEST_F(Keeper, RollKeepsTheCareerInARosterFullOfNamedFiles) {
    const QDir roster(rosterFolder());
    ASSERT_TRUE(QDir().mkpath(roster.path()));
    for (int i = 0; i < kRosterKeep; ++i)
        ASSERT_TRUE(
            QFile::copy(goldenCharacterFile(), roster.filePath(QString("Keeper %1.vcr3").arg(i, 3, 10, QChar('0')))));
    keeper->resumeAtStart();
    serveATerm();
    rollInWindow({});
    const QStringList kept = roster.entryList({"2*.vcr3"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << "the career replaced by Roll is in the roster";
    EXPECT_EQ(rosterFiles().size(), kRosterKeep + 1);
}

TEST_F(Keeper, DeletingARosterEntryWhoseFileHasGoneSaysWhy) {
    keeper->resumeAtStart();
    serveATerm();
    keeper->keepInRoster();
    ASSERT_EQ(rosterFiles().size(), 1);
    rosterWindowShown = new RosterWindow(*keeper, window.get());
    rosterWindowShown->show();
    waitForList(rosterWindowShown);
    QTreeView* list = rosterWindowShown->list();
    ASSERT_EQ(list->model()->rowCount(), 1);
    const QString path = QDir(rosterFolder()).filePath(rosterFiles()[0]);
    ASSERT_TRUE(QFile::remove(path));

    Answers answers;
    answers.pressInBox("RosterDeleteQuestion", QMessageBox::Yes);
    answers.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || box->objectName() != "RosterDeleteFailure") return false;
        answers.shown.push_back(box->text() + " " + box->informativeText());
        box->accept();
        return true;
    });
    answers.start();
    list->setCurrentIndex(list->model()->index(0, 0));
    rosterWindowShown->deleteSelected();
    ASSERT_TRUE(answers.done());
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_TRUE(answers.shown[1].contains(path)) << answers.shown[1].toStdString();
    EXPECT_TRUE(answers.shown[1].contains("No such file")) << answers.shown[1].toStdString();
    waitForList(rosterWindowShown);
    EXPECT_EQ(list->model()->rowCount(), 0) << "the entry that has gone leaves the list";
}

TEST(RosterNames, NamesSortByTimeAndHoldNoPathCharacters) {
    const struct {
        QString name;
        QString file;
    } cases[] = {
        {"Ilsa Varn", "2026-12-12 21-14-05 Ilsa Varn.vcr3"},
        {"", "2026-12-12 21-14-05 Untitled.vcr3"},
        {"  a/b\\c:d  ", "2026-12-12 21-14-05 a-b-c-d.vcr3"},
        {"..", "2026-12-12 21-14-05 Untitled ...vcr3"},
        {"x\ny", "2026-12-12 21-14-05 x y.vcr3"},
    };
    const QString stamp = rosterStamp(QDateTime(QDate(2026, 12, 12), QTime(21, 14, 5)));
    for (const auto& c : cases) EXPECT_EQ(rosterFileName(stamp, c.name), c.file) << c.name.toStdString();
}

}  // namespace
