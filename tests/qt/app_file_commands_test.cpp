// Opening and saving from the File menu's commands in the real window: a
// sound file replaces the character and shows the final page; a broken one
// says why and leaves the character in progress exactly as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "app/file_commands.hpp"
#include "charfile/save_character.hpp"
#include "store/character_store.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv::test;

namespace {

// Closes the next message box and hands back its text.
std::shared_ptr<QString> answerNextMessage() {
    auto text = std::make_shared<QString>();
    QTimer::singleShot(0, [text] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                *text = box->text();
                box->accept();
            }
        }
    });
    return text;
}

}  // namespace

class FileCommands : public WindowFixture {};

TEST_F(FileCommands, SoundFileReplacesTheCharacterAndShowsTheFinalPage) {
    const QString golden = goldenCharacterFile();
    rollInWindow({4, 4, 4, 4, 4, 4});
    zv::openCharacterFile(window.get(), golden);
    EXPECT_EQ(pageShown(), zv::Page::Final);
    EXPECT_EQ(fieldText("StrText"), "7");
    EXPECT_EQ(Module1::GetInt("Strength"), 7);
    EXPECT_TRUE(failures().empty());
}

TEST_F(FileCommands, BrokenFileLeavesTheCharacterInProgressAlone) {
    rollInWindow({8, 9, 7, 6, 5, 4});
    const auto logBefore = windowLog();
    const zv::Page pageBefore = pageShown();
    const QString broken = QString::fromStdString((folder / "broken.vcr3").string());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<character_file><file_info schema=\"1\"/>");  // cut short
    file.close();

    auto message = answerNextMessage();
    zv::openCharacterFile(window.get(), broken);
    EXPECT_FALSE(message->isEmpty()) << "the user is told why";
    EXPECT_EQ(windowLog(), logBefore);
    EXPECT_EQ(pageShown(), pageBefore);
    EXPECT_EQ(fieldText("StrText"), "8");
    EXPECT_EQ(Module1::GetInt("Dexterity"), 9);
}

TEST_F(FileCommands, SavedCharacterOpensAgainAsItWas) {
    rollInWindow({8, 9, 7, 6, 5, 4});
    const std::string path = (folder / "saved.vcr3").string();
    ASSERT_TRUE(zv::charfile::saveCharacter(path, "1/2/26").ok);
    const auto logBefore = windowLog();
    rollInWindow({2, 2, 2, 2, 2, 2});
    zv::openCharacterFile(window.get(), QString::fromStdString(path));
    EXPECT_EQ(windowLog(), logBefore);
    EXPECT_EQ(fieldText("DexText"), "9");
    EXPECT_EQ(pageShown(), zv::Page::Final);
}
