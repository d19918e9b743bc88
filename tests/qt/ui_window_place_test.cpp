// Where a window of our own first opens over the one it belongs to.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "ui/window_place.hpp"

namespace {

using zv::ui::centredOn;
using zv::ui::placeOver;

TEST(WindowPlace, CentredOnItsOwnerAndKeptInsideTheScreen) {
    const QRect screen1024(0, 0, 1024, 740);  // 1024 x 768 less a panel
    const QRect main(211, 125, 602, 560);
    struct Case {
        const char* label;
        QSize frame;  // the window's, placed on the owner's frame
        QRect owner;
        QRect area;
        QPoint expected;
    };
    const Case cases[] = {
        {"smaller than its owner: centred on it", {400, 300}, main, screen1024, {312, 255}},
        {"wider than its owner: centred across it", {722, 446}, main, screen1024, {151, 182}},
        {"owner near the right edge: moved left", {722, 446}, {600, 100, 602, 560}, screen1024, {302, 157}},
        {"owner near the bottom: moved up", {400, 300}, {100, 500, 602, 560}, screen1024, {201, 440}},
        {"taller than the area: its title bar at the top", {762, 900}, main, screen1024, {131, 0}},
        {"a second screen with a panel on top", {722, 446}, {2000, 40, 602, 560}, {1920, 28, 1280, 996}, {1940, 97}},
    };
    for (const Case& c : cases) {
        const QRect placed = centredOn(c.owner, c.frame, c.area);
        EXPECT_EQ(placed, QRect(c.expected, c.frame)) << c.label;
        if (c.frame.height() <= c.area.height()) {
            EXPECT_TRUE(c.area.contains(placed)) << c.label;
        }
    }
}

// A window larger than the screen (the guide's at a large scale factor) is
// made smaller to fit where it may be, and stays whole where it may not.
TEST(WindowPlace, AWindowTooLargeForTheScreenIsMadeSmallerWhereItCanBe) {
    QWidget owner;
    owner.setGeometry(100, 80, 400, 300);
    owner.show();
    // The room a window has inside its frame, which it gets like its owner's.
    const QRect screen = owner.screen()->availableGeometry();
    const QSize frame = owner.frameGeometry().size() - owner.size();
    const QSize room = screen.size() - frame;
    struct Case {
        const char* label;
        QSize size;
        QSize least;
        bool fixed;
        QSize expected;
    };
    const Case cases[] = {
        {"smaller than the screen: as it is", {300, 200}, {100, 100}, false, {300, 200}},
        {"too wide and too tall: the screen's room", room + QSize(400, 300), {100, 100}, false, room},
        {"too tall only: its width kept", {300, room.height() + 50}, {100, 100}, false, {300, room.height()}},
        {"not below its least size", room + QSize(50, 50), room + QSize(20, 0), false, room + QSize(20, 0)},
        {"of a fixed size: as it is", room + QSize(40, 40), {}, true, room + QSize(40, 40)},
    };
    for (const Case& c : cases) {
        QWidget window(nullptr, Qt::Window);
        if (c.fixed)
            window.setFixedSize(c.size);
        else {
            window.setMinimumSize(c.least);
            window.resize(c.size);
        }
        placeOver(&window, &owner);
        EXPECT_EQ(window.size(), c.expected) << c.label;
        const QRect placed(window.pos(), window.size() + frame);
        EXPECT_EQ(placed.topLeft(), centredOn(owner.frameGeometry(), placed.size(), screen).topLeft()) << c.label;
        if (window.size() == room) {
            EXPECT_EQ(placed, screen) << c.label;
        }
    }
}

}  // namespace
