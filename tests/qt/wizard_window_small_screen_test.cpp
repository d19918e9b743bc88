// The main window on a screen too small for it (a small screen, or a large
// scale factor): the whole window on the screen, its content scrolling, and
// every control reachable from the keyboard.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/qt/wizard_window_fixture.hpp"
#include "ui/window_fit.hpp"

using namespace zv;
using namespace zv::test;
using zv::ui::fitToScreen;
using zv::ui::scrolledSize;

namespace {

TEST(ScrolledSize, TheWholeWhenItFitsElseWhatFitsWithItsBars) {
    const QSize content(600, 518);
    const int bar = 16;
    struct Case {
        const char* label;
        QSize room;
        QSize expected;
    } cases[] = {
        {"room to spare", {1000, 700}, {600, 518}},
        {"exactly the content", {600, 518}, {600, 518}},
        {"too short: a bar down the side, in the room beside", {683, 470}, {616, 470}},
        {"too short, and no room for the bar beside", {610, 470}, {610, 470}},
        {"too narrow: a bar across the foot", {500, 700}, {500, 534}},
        {"too narrow, and the bar across makes it too short", {500, 530}, {500, 530}},
        {"both", {400, 300}, {400, 300}},
        {"next to no room: still room for the bars", {20, -5}, {64, 64}},
    };
    for (const Case& c : cases) EXPECT_EQ(scrolledSize(content, c.room, bar), c.expected) << c.label;
}

class SmallScreen : public WindowFixture {
protected:
    QScrollArea* area() const { return find<QScrollArea>("ContentScroll"); }
    // What of `control` the scroll area shows, in the control's coordinates.
    QRect shownOf(const QWidget* control) const {
        const QWidget* viewport = area()->viewport();
        const QRect inViewport(control->mapTo(viewport, QPoint(0, 0)), control->size());
        return inViewport.intersected(viewport->rect()).translated(-control->mapTo(viewport, QPoint(0, 0)));
    }
};

TEST_F(SmallScreen, NothingChangesWhereTheWindowFits) {
    const QSize before = window->size();
    for (const QRect& screen : {QRect(0, 0, 1280, 1024), QRect(0, 0, 1024, 768), QRect(1920, 28, 1280, 996)}) {
        fitToScreen(window.get(), screen);
        EXPECT_EQ(window->size(), before);
        EXPECT_EQ(area()->size(), QSize(600, 518));
        EXPECT_EQ(area()->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(area()->horizontalScrollBar()->maximum(), 0);
    }
}

// 1024 x 768 at a scale of 1.5 and of 2, and a narrow screen standing upright.
TEST_F(SmallScreen, TheWindowFitsAndContinueIsReachableByTab) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    rollInWindow({});
    click("CollegeRadioButton1");
    QPushButton* next = find<QPushButton>("CollegeButton");
    ASSERT_TRUE(next->isEnabled());
    const QSize whole = window->size();
    for (const QRect& screen : {QRect(0, 0, 683, 512), QRect(0, 0, 512, 384), QRect(0, 0, 480, 800)}) {
        const std::string where = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        fitToScreen(window.get(), screen);
        EXPECT_LE(window->frameGeometry().width(), screen.width()) << where;
        EXPECT_LE(window->frameGeometry().height(), screen.height()) << where;
        EXPECT_TRUE(window->height() < whole.height() || window->width() < whole.width()) << where;

        // The focus goes round from the name field to Continue, which
        // comes into sight, whole.
        area()->verticalScrollBar()->setValue(0);
        area()->horizontalScrollBar()->setValue(0);
        find("NameText")->setFocus();
        for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != next; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), next) << where;
        EXPECT_EQ(shownOf(next), next->rect()) << where;
        // And back up: the name field shows again.
        find("NameText")->setFocus();
        EXPECT_EQ(shownOf(find("NameText")), find("NameText")->rect()) << where;
    }
    // Back on a large screen, the window is whole again.
    fitToScreen(window.get(), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(window->size(), whole);
    EXPECT_EQ(area()->verticalScrollBar()->maximum(), 0);
}

}  // namespace
