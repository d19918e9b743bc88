// A double-click or a held-down Return never decides for the user: a page's
// Continue, and a dialog's Select, act only on a press begun a double-click
// interval after they were shown, and never on a repeated key.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/skill_dialog.hpp"
#include "rules/rules_tables.hpp"
#include "tests/qt/wizard_window_fixture.hpp"
#include "ui/press_guard.hpp"

using namespace zv;
using namespace zv::wizard;
using namespace zv::test;

namespace {

class PressGuardTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        previousClock_ = ui::PressGuard::setClock([this] { return now; });
        // A window built on this test's clock, shown at 0 ms.
        dropWindow();
        makeWindow();
        window->show();
    }
    void TearDown() override {
        ui::PressGuard::setClock(previousClock_);
        WindowFixture::TearDown();
    }
    static void sendKey(QWidget* to, int key, bool autoRepeat) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(to, &release);
    }
    // The second press of a double-click, as the platform delivers it.
    static void secondClickOf(QWidget* button) {
        const QPointF at = QRectF(button->rect()).center();
        const QPointF global = button->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
    }

    qint64 now = 0;
    const int interval = QApplication::doubleClickInterval();

private:
    ui::PressGuard::Clock previousClock_;
};

TEST_F(PressGuardTest, ReturnPressesContinueOnlyOnceThePageHasBeenUpAndNeverWhenHeldDown) {
    rollInWindow({});
    click("CollegeRadioButton1");
    script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    const size_t diceBefore = dice.remaining();
    QWidget* button = find("CollegeButton");
    button->setFocus();  // Return then goes to the button itself

    const struct {
        const char* what;
        QWidget* to;
        int key;
        qint64 at;
        bool autoRepeat;
    } refused[] = {
        {"as the page comes up", window.get(), Qt::Key_Return, 0, false},
        {"within the double-click interval", window.get(), Qt::Key_Return, interval - 1, false},
        {"held down, to the window", window.get(), Qt::Key_Return, 10 * interval, true},
        {"held down, to the button", button, Qt::Key_Return, 10 * interval, true},
        {"Enter held down", button, Qt::Key_Enter, 10 * interval, true},
    };
    for (const auto& r : refused) {
        now = r.at;
        sendKey(r.to, r.key, r.autoRepeat);
        EXPECT_EQ(pageShown(), Page::College) << r.what;
        EXPECT_EQ(dice.remaining(), diceBefore) << r.what;
    }
    // Space pressed too early does not click on its release either.
    now = 1;
    QTest::keyPress(button, Qt::Key_Space);
    now = 10 * interval;
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(pageShown(), Page::College);

    now = 10 * interval;
    sendKey(button, Qt::Key_Return, false);
    EXPECT_EQ(pageShown(), Page::Reenlist);
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(PressGuardTest, TheSecondClickOfADoubleClickIsNotTakenByThePageItBringsUp) {
    rollInWindow({.intl = 8, .edu = 9});
    click("CollegeRadioButton0");
    script({T(7), T(5), T(8), D(4), T(7), T(9), T(8), T(7)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::Skill);
    click("SkillRadioButton4");
    auto* skillButton = find<QPushButton>("SkillButton");

    // A first click too soon after the page came up is no press at all.
    now = 0;
    QTest::mouseClick(skillButton, Qt::LeftButton);
    EXPECT_EQ(textOf("SkillLabel"), "Select Promotion Skill Table");

    now = 2 * interval;
    script({D(6), T(8)});
    QTest::mouseClick(skillButton, Qt::LeftButton);
    ASSERT_EQ(textOf("SkillLabel"), "Select Skill Table") << "the first click rolled the promotion skill";
    const auto log = windowLog();
    // The next question keeps the table chosen before, and Continue enabled:
    // the second click would roll the year's skill unseen.
    ASSERT_TRUE(find<QRadioButton>("SkillRadioButton4")->isChecked());
    ASSERT_TRUE(skillButton->isEnabled());
    now += interval / 4;
    secondClickOf(skillButton);
    EXPECT_EQ(windowLog(), log);
    EXPECT_EQ(textOf("SkillLabel"), "Select Skill Table");

    // A deliberate click once the page has been up acts.
    now += interval;
    script(std::vector<Roll>{D(5)} + kFatalYear);
    click("SkillRadioButton2");
    QTest::mouseClick(skillButton, Qt::LeftButton);
    EXPECT_NE(windowLog(), log);
    EXPECT_EQ(dice.remaining(), 0u);
}

TEST_F(PressGuardTest, SkillDialogSelectWaitsForAPressOfItsOwn) {
    now = 0;
    dialogs::SelectSkillDialog dialog(session, window.get());
    dialog.fill("Space", Module1::GetSkillSet(session, "Space"));
    dialog.show();
    sendKey(&dialog, Qt::Key_Return, false);
    EXPECT_TRUE(dialog.isVisible()) << "Return begun as the dialog came up";
    now = 10 * interval;
    sendKey(&dialog, Qt::Key_Return, true);
    EXPECT_TRUE(dialog.isVisible()) << "Return held down";
    sendKey(&dialog, Qt::Key_Return, false);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
