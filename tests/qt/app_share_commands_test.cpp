// The sharing commands in the real window: the Export submenu, Random Name
// and Copy Character as Text from their shortcuts, and the export files.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "app/menu_bar.hpp"
#include "app/share_commands.hpp"
#include "share/json_export.hpp"
#include "share/text_block.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv::test;

namespace {

// Fixture for the share commands in a real window: SetUp installs the bar from MenuBar1 as the
// window's menu bar, binds the share commands to that bar, the window and the fixture's session,
// then waits until the window is active. The tests compare what the commands produce with that
// same session.
class ShareCommands : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        bar = zv::app::MenuBar1();
        window->setMenuBar(bar);
        zv::app::bindShareCommands(bar, window.get(), session);
        window->activateWindow();
        // Key shortcuts sent by press only reach an active window, so the test stops here instead
        // of failing later on keys that went nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Every shortcut in these tests is Ctrl+Shift plus a letter: N asks for a random name and C
    // copies the character.
    void press(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier | Qt::ShiftModifier); }

    zv::app::AppMenuBar* bar = nullptr;  // the window owns it
};

TEST_F(ShareCommands, ExportSubmenuHoldsTextAndJsonAfterSave) {
    QMenu* file = bar->findChild<QMenu*>("FileMenu");
    ASSERT_TRUE(file);
    QMenu* exports = bar->findChild<QMenu*>("FileExportMenu");
    ASSERT_TRUE(exports);
    const QList<QAction*> fileItems = file->actions();
    // The submenu sits in the File menu as its menuAction. The item just before it must be Save.
    const auto at = std::find(fileItems.begin(), fileItems.end(), exports->menuAction());
    ASSERT_NE(at, fileItems.end());
    EXPECT_EQ((*(at - 1))->objectName(), "FileSaveMenuItem");
    QStringList items;
    // Each item becomes "objectName=text", so names, captions with their mnemonic, and order are
    // checked in one comparison.
    for (QAction* item : exports->actions()) items << item->objectName() + "=" + item->text();
    EXPECT_EQ(items, (QStringList{"FileExportTextMenuItem=&Text…", "FileExportJsonMenuItem=&JSON…"}));
}

TEST_F(ShareCommands, RandomNameFollowsTheSexAndUndoBringsBackTheTypedName) {
    // The Names table is replaced with two rows each of Male, Female and Family, so the dice
    // values below pick known entries.
    execOn(rulesPath,
           "DELETE FROM Names; INSERT INTO Names VALUES ('Male', 'Dal'), ('Male', 'Eno'), ('Female', 'Ana'),"
           " ('Female', 'Bry'), ('Family', 'Fenn'), ('Family', 'Gris');");
    auto* name = find<QLineEdit>("NameText");
    name->setFocus();
    QTest::keyClicks(name, "Typed Name");

    // With this button checked, the first name comes from the Female rows, as the expected "Bry"
    // shows.
    find<QRadioButton>("SexRadioButton1")->click();
    dice.dice({2, 1});  // second of two female names, first family name
    press(Qt::Key_N);
    EXPECT_EQ(fieldText("NameText"), "Bry Fenn");

    // With the other button checked, the first name comes from the Male rows ("Dal"), while the
    // family name comes from the same Family rows.
    find<QRadioButton>("SexRadioButton0")->click();
    dice.dice({1, 4});
    press(Qt::Key_N);
    EXPECT_EQ(fieldText("NameText"), "Dal Gris");

    // Each random name is its own undo step in the line edit, so two undos walk back through "Bry
    // Fenn" to the text typed by hand.
    name->undo();
    EXPECT_EQ(fieldText("NameText"), "Bry Fenn");
    name->undo();
    EXPECT_EQ(fieldText("NameText"), "Typed Name");
    EXPECT_TRUE(failures().empty());
}

TEST_F(ShareCommands, RandomNameWithoutNamesLeavesTheFieldAlone) {
    // Without a Names table the command has nothing to pick from. The field must keep its text,
    // and the fixture must record no failure.
    execOn(rulesPath, "DROP TABLE Names");
    find<QLineEdit>("NameText")->setText("Kept");
    press(Qt::Key_N);
    EXPECT_EQ(fieldText("NameText"), "Kept");
    EXPECT_TRUE(failures().empty());
}

TEST_F(ShareCommands, CopyPutsTheWindowsCharacterOnTheClipboard) {
    find<QLineEdit>("NameText")->setText("Ora Welby");
    // The six rolled values show up in the copied text as "897B54", with 11 written as B.
    rollInWindow({8, 9, 7, 11, 5, 4});
    // Clearing the clipboard first means leftover text from an earlier test cannot make the
    // comparison pass.
    QApplication::clipboard()->clear();
    press(Qt::Key_C);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.toStdString(), zv::share::characterTextBlock(session));
    EXPECT_TRUE(copied.startsWith("Ora Welby    897B54    Age 18")) << copied.toStdString();
}

TEST_F(ShareCommands, ExportsAddTheirExtensionOnceAndSayWhyOneFails) {
    find<QLineEdit>("NameText")->setText("Mr. Smith");
    rollInWindow({8, 9, 7, 11, 5, 4});
    // The suggested file name is the character's name plus the extension of the chosen kind.
    EXPECT_EQ(zv::app::suggestedExportName(session, zv::app::ExportKind::Text), "Mr. Smith.txt");
    EXPECT_EQ(zv::app::suggestedExportName(session, zv::app::ExportKind::Json), "Mr. Smith.json");

    // The extension is added only when the typed name lacks it. The check ignores case
    // ("notes.TXT" is kept), and any other extension gets the right one appended
    // ("sheet.txt.json").
    const struct {
        zv::app::ExportKind kind;
        const char* typed;
        const char* written;
    } cases[] = {
        {zv::app::ExportKind::Text, "Mr. Smith", "Mr. Smith.txt"},
        {zv::app::ExportKind::Text, "notes.TXT", "notes.TXT"},
        {zv::app::ExportKind::Json, "Mr. Smith.json", "Mr. Smith.json"},
        {zv::app::ExportKind::Json, "sheet.txt", "sheet.txt.json"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromStdString((folder / c.typed).string());
        // exportCharacterTo returns the path it actually wrote, which may differ from the typed
        // one.
        const QString written = zv::app::exportCharacterTo(session, window.get(), c.kind, typed);
        EXPECT_EQ(written.toStdString(), (folder / c.written).string());
        ASSERT_TRUE(std::filesystem::exists(folder / c.written)) << c.written;
    }
    // The text export is byte for byte the same block that the copy command puts on the clipboard.
    EXPECT_EQ(charfile::readBytes(folder / "Mr. Smith.txt"), zv::share::characterTextBlock(session));
    EXPECT_NE(charfile::readBytes(folder / "Mr. Smith.json").find("\"name\": \"Mr. Smith\""), std::string::npos);

    // A folder where the file should go: the user is told, nothing is written.
    std::filesystem::create_directory(folder / "taken.json");
    QString message;
    // A zero timer runs once the event loop spins inside the export's message box. It records the
    // box text and accepts the box, so exportCharacterTo can return.
    QTimer::singleShot(0, [&message] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                message = box->text();
                box->accept();
            }
    });
    // An empty returned path means nothing was written.
    EXPECT_TRUE(zv::app::exportCharacterTo(session, window.get(), zv::app::ExportKind::Json,
                                           QString::fromStdString((folder / "taken.json").string()))
                    .isEmpty());
    EXPECT_TRUE(message.contains("taken.json")) << message.toStdString();
}

}  // namespace
