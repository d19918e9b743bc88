// The log window's place beside the main window: right, else left, else
// overlapping, and always wholly inside the screen's available area.
#include <gtest/gtest.h>

#include "wizard/qt/log_placement.hpp"

namespace {

using zv::wizard::qt::logWindowPlacement;
using zv::wizard::qt::windowPairPlacement;

// Sizes are frames. Right: main 100 wide 602 ends at 702, so the log sits at 702 with main's top.
// One pixel short: 400+602+339=1341 exceeds the area's 1340, so left at 400-339=61. Overlapping:
// 211 is under 339 and 813+339 passes 1024, so against the right edge at 1024-339=685. Near the
// bottom: 500+424 passes 740, so y=740-424=316.
TEST(LogPlacement, RightElseLeftElseOverlappingAlwaysOnScreen) {
    const QSize log(339, 424);                // 337 x 400 with a title bar and borders
    const QRect screen1024(0, 0, 1024, 740);  // 1024 x 768 less a panel at the bottom
    const QRect wide(0, 0, 1920, 1050);
    struct Case {
        const char* label;
        QRect main;
        QSize log;
        QRect area;
        QRect expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 50, 602, 560}, log, wide, {702, 50, 339, 424}},
        {"exactly fits against the right edge", {83, 50, 602, 560}, log, screen1024, {685, 50, 339, 424}},
        {"one pixel short on the right, room on the left",
         {400, 50, 602, 560},
         log,
         {0, 0, 1340, 740},
         {61, 50, 339, 424}},
        {"left against the left edge", {339, 50, 602, 560}, log, screen1024, {0, 50, 339, 424}},
        {"centred on a small screen: overlapping at the right edge",
         {211, 100, 602, 560},
         log,
         screen1024,
         {685, 100, 339, 424}},
        {"main window past the right edge: left of it", {700, 20, 602, 560}, log, screen1024, {361, 20, 339, 424}},
        {"main window past the left edge: right of it", {-300, 20, 602, 560}, log, screen1024, {302, 20, 339, 424}},
        {"main window wholly off to the right: against the right edge",
         {1200, 20, 602, 560},
         log,
         screen1024,
         {685, 20, 339, 424}},
        {"near the bottom: moved up to stay inside", {0, 500, 602, 560}, log, screen1024, {602, 316, 339, 424}},
        {"above the area's top: moved down", {0, -40, 602, 560}, log, screen1024, {602, 0, 339, 424}},
        {"a second screen beside the first, a panel on top",
         {2000, 30, 602, 560},
         log,
         {1920, 28, 1280, 996},
         {2602, 30, 339, 424}},
        {"taller than the area: cut to its height", {0, 0, 602, 560}, {339, 900}, screen1024, {602, 0, 339, 740}},
        {"wider than the area: cut to its width", {0, 0, 602, 560}, {1200, 424}, screen1024, {0, 0, 1024, 424}},
    };
    // The containment check runs for every case, including those whose log is cut to the area's
    // width or height.
    for (const Case& c : cases) {
        const QRect placed = logWindowPlacement(c.main, c.log, c.area);
        EXPECT_EQ(placed, c.expected) << c.label;
        EXPECT_TRUE(c.area.contains(placed)) << c.label << ": wholly inside the area";
    }
}

// Unlike the first test, the main window may move. Centred at 1024: 602+339=941 fits in 1024, so
// the log goes against the right edge at 685 and main at 685-602=83. Second screen: the area ends
// at 1920+1024=2944, so the log sits at 2605 and main at 2003. With 686+339=1025, both do not fit,
// so main stays and the log overlaps at 685.
TEST(LogPlacement, FirstPlaceSideBySideWhereBothFitMovingTheMainWindowOnlyIfItMust) {
    const QSize log(339, 424);
    const QRect screen1024(0, 0, 1024, 740);
    const QRect wide(0, 0, 1920, 1050);
    struct Case {
        const char* label;
        QRect main;
        QRect area;
        QPoint mainAfter;
        QPoint logAfter;  // the log's top-left; it keeps its size
        bool sideBySide;
    };
    const Case cases[] = {
        {"room on the right: nothing moves", {100, 50, 602, 560}, wide, {100, 50}, {702, 50}, true},
        {"room on the left only", {400, 50, 602, 560}, {0, 0, 1340, 740}, {400, 50}, {61, 50}, true},
        {"centred at 1024: main moves left as it must", {211, 125, 602, 560}, screen1024, {83, 125}, {685, 125}, true},
        {"exactly the two widths", {300, 10, 685, 560}, screen1024, {0, 10}, {685, 10}, true},
        {"room right of a window partly off the left", {-50, 10, 602, 560}, screen1024, {-50, 10}, {552, 10}, true},
        {"a second screen's area", {2100, 30, 602, 560}, {1920, 28, 1024, 740}, {2003, 30}, {2605, 30}, true},
        {"1 pixel too wide for both: log overlaps", {200, 40, 686, 560}, screen1024, {200, 40}, {685, 40}, false},
        {"800 wide: overlapping at the right edge", {100, 0, 602, 560}, {0, 0, 800, 600}, {100, 0}, {461, 0}, false},
    };
    for (const Case& c : cases) {
        // Returns main's new top-left, the log's rectangle and whether the two sit side by side.
        const auto placed = windowPairPlacement(c.main, log, c.area);
        EXPECT_EQ(placed.mainTopLeft, c.mainAfter) << c.label;
        EXPECT_EQ(placed.log, QRect(c.logAfter, log)) << c.label;
        EXPECT_EQ(placed.sideBySide, c.sideBySide) << c.label;
        EXPECT_TRUE(c.area.contains(placed.log)) << c.label << ": the log wholly inside the area";
        // The overlap check applies only to side-by-side results, because in the other cases the
        // log covers part of the main window.
        if (c.sideBySide) {
            // Rebuilds main's rectangle from its new top-left and its unchanged size.
            const QRect main(placed.mainTopLeft, c.main.size());
            EXPECT_FALSE(main.intersects(placed.log)) << c.label << ": nothing covered";
        }
    }
}

}  // namespace
