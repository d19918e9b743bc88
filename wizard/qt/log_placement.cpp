// The log window's place beside the main window, wholly on the screen.
#include "wizard/qt/log_placement.hpp"

#include <algorithm>

namespace zv::wizard::qt {

// Width and height are cut to the area first, and fits uses QRect's inclusive right edge. With the
// main window spanning 100 to 899 and a 337-wide log in an area from 0 to 1919, the log starts at
// 900 and ends at 1236, which fits.
QRect logWindowPlacement(const QRect& mainFrame, const QSize& logFrame, const QRect& available) {
    const int width = std::min(logFrame.width(), available.width());
    const int height = std::min(logFrame.height(), available.height());
    auto fits = [&](int x) { return x >= available.left() && x + width - 1 <= available.right(); };

    const int right = mainFrame.right() + 1;
    const int left = mainFrame.left() - width;
    int x;
    if (fits(right))
        x = right;
    else if (fits(left))
        x = left;
    else
        x = std::clamp(right, available.left(), available.right() - width + 1);
    // Kept level with the main window's top unless that would push the log's bottom out of the
    // area.
    const int y = std::clamp(mainFrame.top(), available.top(), available.bottom() - height + 1);
    return QRect(x, y, width, height);
}

WindowPair windowPairPlacement(const QRect& mainFrame, const QSize& logFrame, const QRect& available) {
    const QRect inPlace = logWindowPlacement(mainFrame, logFrame, available);
    // Either the two cannot stand side by side in the area's width at all, or the log already
    // stands beside the main window; the main window then stays put.
    if (mainFrame.width() + inPlace.width() > available.width() || besideMainWindow(mainFrame, inPlace))
        return {mainFrame.topLeft(), inPlace, besideMainWindow(mainFrame, inPlace)};
    // Neither side has room where the main window stands: it moves sideways
    // as little as makes room on its right.
    QRect main = mainFrame;
    const int leftmost = available.left();
    // Moving the main window to rightmost leaves exactly the log's width on its right: with an
    // area from 0 to 1919, a 337-wide log and an 800-wide main window, rightmost is 783, so a main
    // window at 1200 moves to 783 and the log fills 1583 to 1919.
    const int rightmost = available.right() + 1 - inPlace.width() - main.width();
    main.moveLeft(std::clamp(main.left(), leftmost, rightmost));
    return {main.topLeft(), logWindowPlacement(main, logFrame, available), true};
}

bool besideMainWindow(const QRect& mainFrame, const QRect& logFrame) {
    // Only horizontal contact is tested: the log begins just past the main window's right edge or
    // ends just before its left edge, and the two frames must not overlap.
    const bool touches = logFrame.left() == mainFrame.right() + 1 || logFrame.right() + 1 == mainFrame.left();
    return touches && !logFrame.intersects(mainFrame);
}

}  // namespace zv::wizard::qt
