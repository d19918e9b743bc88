// Centring a window on the one it belongs to.
#include "ui/window_place.hpp"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zv::ui {

QRect centredOn(const QRect& owner, const QSize& frame, const QRect& available) {
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(owner.center());
    // The right and bottom edges first, so that a window larger than the
    // area keeps its title bar and left edge on the screen.
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    return placed;
}

void placeOver(QWidget* window, const QWidget* owner) {
    if (!owner) return;
    owner = owner->window();
    const QRect ownerFrame = owner->frameGeometry();
    // Not shown yet, the window has no frame of its own: it will get one
    // like its owner's.
    const QSize decoration = ownerFrame.size() - owner->geometry().size();
    const QScreen* screen = owner->screen();
    const QRect available = screen ? screen->availableGeometry() : ownerFrame;
    // One larger than the screen's room (the guide's window at a large scale
    // factor) is made smaller where it can be, not below its least size.
    const QSize room = available.size() - decoration;
    if (window->size().boundedTo(room) != window->size()) {
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        window->resize(window->size().boundedTo(room).expandedTo(least).boundedTo(window->maximumSize()));
    }
    window->move(centredOn(ownerFrame, window->size() + decoration, available).topLeft());
}

}  // namespace zv::ui
