// The log window's place beside the main window, wholly on the screen.
#include "wizard/qt/log_placement.hpp"

#include <algorithm>

namespace zv::qt {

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
    const int y = std::clamp(mainFrame.top(), available.top(), available.bottom() - height + 1);
    return QRect(x, y, width, height);
}

}  // namespace zv::qt
