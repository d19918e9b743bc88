// The menu bar: its tree as built, the shortcuts reaching App's commands from
// the keyboard, and the Edit items working on the focused field.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "app/app.hpp"
#include "app/menu_bar.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"

namespace {

// Each row is one expected menu item, in the order the bar shows it.
struct Row {
    const char* menu;
    const char* name;
    const char* caption;   // "-" for a separator
    const char* shortcut;  // portable text, "" for none
    QAction::MenuRole role;
};

// The rows run through the menus in bar order, so a row's index is its position across the whole
// bar.
const Row kTree[] = {
    {"&File", "FileOpenMenuItem", "Open Character…", "Ctrl+O", QAction::NoRole},
    {"&File", "UntitledSeparator", "-", "", QAction::NoRole},
    {"&File", "FileSaveMenuItem", "Save Character…", "Ctrl+S", QAction::NoRole},
    {"&File", "FileExportMenu", "&Export", "", QAction::NoRole},
    {"&File", "UntitledSeparator0", "-", "", QAction::NoRole},
    {"&File", "FilePageSetupMenuItem", "Page &Setup…", "Ctrl+Shift+P", QAction::NoRole},
    {"&File", "FilePrintMenuItem", "Print VAS Form 2…", "Ctrl+P", QAction::NoRole},
    {"&File", "FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole},
    {"&Edit", "EditUndo", "&Undo", "Ctrl+Z", QAction::NoRole},
    {"&Edit", "UntitledMenu1", "-", "", QAction::NoRole},
    {"&Edit", "EditCut", "Cu&t", "Ctrl+X", QAction::NoRole},
    {"&Edit", "EditCopy", "&Copy", "Ctrl+C", QAction::NoRole},
    {"&Edit", "EditPaste", "&Paste", "Ctrl+V", QAction::NoRole},
    {"&Edit", "EditClear", "&Delete", "", QAction::NoRole},
    {"&Edit", "UntitledMenu0", "-", "", QAction::NoRole},
    {"&Edit", "EditSelectAll", "Select &All", "Ctrl+A", QAction::NoRole},
    {"&Edit", "UntitledMenu2", "-", "", QAction::NoRole},
    {"&Edit", "EditCopyCharacterMenuItem", "Copy Character as Te&xt", "Ctrl+Shift+C", QAction::NoRole},
    {"&Edit", "EditRandomNameMenuItem", "Random &Name", "Ctrl+Shift+N", QAction::NoRole},
    {"View", "ShowLogMenuItem", "Show Log", "", QAction::NoRole},
    {"View", "ShowSkillsMenuItem", "Show Skills", "", QAction::NoRole},
    {"&Help", "AboutMenuItem", "About Zelvars", "", QAction::AboutRole},
    {"&Help", "AboutSeparator", "-", "", QAction::NoRole},
};

// Items are compared by position: the n-th item found in the bar, across all menus, must match the
// n-th row.
TEST(MenuBarTest, TreeHoldsEveryItemInOrderWithCaptionShortcutAndRole) {
    std::unique_ptr<QMenuBar> bar(zv::app::MenuBar1());
    std::vector<Row> built;
    std::vector<QString> menuNames;
    for (QAction* menuItem : bar->actions()) {
        QMenu* menu = menuItem->menu();
        ASSERT_NE(menu, nullptr);
        menuNames.push_back(menu->objectName());
        for (QAction* item : menu->actions()) {
            // Every item, separators included, must be enabled when built.
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
            const size_t at = built.size();
            // An item beyond the table stops the test before `kTree[at]` would read past its end.
            ASSERT_LT(at, std::size(kTree)) << "extra item " << item->objectName().toStdString();
            const Row& want = kTree[at];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(menuItem->text(), QString::fromUtf8(want.menu));
            EXPECT_EQ(item->objectName(), want.name);
            if (QString(want.caption) == "-") {
                EXPECT_TRUE(item->isSeparator());
            } else {
                EXPECT_FALSE(item->isSeparator());
                EXPECT_EQ(item->text(), QString::fromUtf8(want.caption));
            }
            // Portable text gives the same shortcut string on every platform; an empty string
            // means no shortcut.
            EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), want.shortcut);
            EXPECT_EQ(item->menuRole(), want.role);
            built.push_back(want);
        }
    }
    // Equal counts mean no row of the table went unmatched.
    EXPECT_EQ(built.size(), std::size(kTree));
    EXPECT_EQ(menuNames, (std::vector<QString>{"FileMenu", "EditMenu", "ViewMenu", "HelpMenu"}));
}

TEST(MenuBarTest, AccessorsFindTheViewItemsOfTheLatestBar) {
    std::unique_ptr<QMenuBar> bar(zv::app::MenuBar1());
    ASSERT_NE(ShowLogMenuItem(), nullptr);
    ASSERT_NE(ShowSkillsMenuItem(), nullptr);
    EXPECT_EQ(ShowLogMenuItem()->text(), "Show Log");
    EXPECT_EQ(ShowSkillsMenuItem()->text(), "Show Skills");
    // An item's parent is its menu, and the menu's parent is the bar.
    EXPECT_EQ(ShowLogMenuItem()->parent()->parent(), bar.get());
    bar.reset();
    // Once the bar is destroyed, the accessor returns null rather than the deleted item.
    EXPECT_EQ(ShowLogMenuItem(), nullptr);  // no dangling item once the bar is gone
}

// A main window with the menu bar, as start-up builds it, plus a second
// window to show the commands work from whichever window is in front.
class MenuKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = zv::app::MenuBar1();
        // The handlers are added first, then the command members are replaced with counters, so
        // each test counts command calls without running them.
        app.ApplicationAddMenuHandlers(bar);
        app.openCharacter = [this] { ++opened; };
        app.saveCharacter = [this] { ++saved; };
        app.pageSetup = [this] { ++pageSetups; };
        app.printForm = [this] { ++prints; };
        window.setMenuBar(bar);
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        field = new QLineEdit;
        readOnlyField = new QLineEdit;
        readOnlyField->setReadOnly(true);
        layout->addWidget(field);
        layout->addWidget(readOnlyField);
        window.setCentralWidget(central);
        // The window is shown and made active, so key clicks reach its shortcuts.
        window.show();
        activate(&window);
    }

    // The assertion returns from this helper on failure; the calling test carries on.
    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Items are found by object name in the application's menu bar.
    static void trigger(const char* item) { zv::app::applicationMenuBar()->findChild<QAction*>(item)->trigger(); }

    // The commands are the test's own; the session only stands behind the skill browser.
    zv::store::Session session{std::make_unique<zv::store::PlainStore>(), ZELVARS_TEST_RESOURCES "/staticdata.rsd"};
    zv::app::App app{session};
    QMainWindow window;
    zv::app::AppMenuBar* bar = nullptr;
    QLineEdit* field = nullptr;
    QLineEdit* readOnlyField = nullptr;
    int opened = 0, saved = 0, pageSetups = 0, prints = 0;
};

// Ctrl+P prints, Ctrl+Shift+P opens page setup, Ctrl+O opens, Ctrl+S saves, and P alone runs
// nothing.
TEST_F(MenuKeysTest, ShortcutsReachTheirCommands) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int opened, saved, pageSetups, prints;
    } cases[] = {
        {Qt::Key_P, Qt::ControlModifier, 0, 0, 0, 1}, {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, 1, 0},
        {Qt::Key_O, Qt::ControlModifier, 1, 0, 0, 0}, {Qt::Key_S, Qt::ControlModifier, 0, 1, 0, 0},
        {Qt::Key_P, Qt::NoModifier, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Counters are reset for each case, so every expected count is for that one key press.
        opened = saved = pageSetups = prints = 0;
        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(pageSetups, c.pageSetups);
        EXPECT_EQ(prints, c.prints);
    }
}

TEST_F(MenuKeysTest, ShortcutsWorkFromAnotherWindowInFront) {
    QWidget other;
    other.show();
    activate(&other);
    // The print shortcut runs even with another window in front.
    QTest::keyClick(&other, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 1);
}

TEST_F(MenuKeysTest, EditItemsActOnTheFocusedField) {
    field->setText("Ansel Varo");
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    // The sequence depends on its order: copy needs the selection, cut removes the selected text,
    // and undo brings it back.
    trigger("EditSelectAll");
    EXPECT_EQ(field->selectedText(), "Ansel Varo");
    trigger("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "Ansel Varo");
    trigger("EditCut");
    EXPECT_EQ(field->text(), "");
    trigger("EditUndo");
    EXPECT_EQ(field->text(), "Ansel Varo");

    // Pasting at position 0 puts "Sir " before the name.
    field->setCursorPosition(0);
    QApplication::clipboard()->setText("Sir ");
    trigger("EditPaste");
    EXPECT_EQ(field->text(), "Sir Ansel Varo");

    // With no selection, Delete removes nothing; selecting positions 0 to 4 covers "Sir ", which
    // the second Delete removes.
    trigger("EditClear");  // nothing selected: nothing deleted
    EXPECT_EQ(field->text(), "Sir Ansel Varo");
    field->setSelection(0, 4);
    trigger("EditClear");
    EXPECT_EQ(field->text(), "Ansel Varo");
}

TEST_F(MenuKeysTest, EditItemsNeverChangeAReadOnlyField) {
    readOnlyField->setText("7");
    readOnlyField->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), readOnlyField);
    QApplication::clipboard()->setText("X");
    trigger("EditSelectAll");
    // None of these may change a read-only field, even with all of its text selected and text on
    // the clipboard.
    for (const char* item : {"EditCut", "EditPaste", "EditClear", "EditUndo"}) {
        trigger(item);
        EXPECT_EQ(readOnlyField->text(), "7") << item;
    }
    // Copy still works from a read-only field, because it does not change the field.
    trigger("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "7");
}

}  // namespace
