// Where a window of our own first opens over the one it belongs to.
#include <gtest/gtest.h>

#include "ui/window_place.hpp"

namespace {

using zv::qt::centredOn;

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

}  // namespace
