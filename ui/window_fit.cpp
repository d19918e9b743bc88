// The main window's content, scrolling on a screen too small for it.
#include "ui/window_fit.hpp"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace zv::ui {

namespace {

// Fits the window again as it shows and as it moves.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QMainWindow* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move))
            if (const QScreen* screen = window_->screen()) fitToScreen(window_, screen->availableGeometry());
        return false;
    }

private:
    QMainWindow* window_;
};

}  // namespace

QSize scrolledSize(const QSize& content, const QSize& room, int scrollBar) {
    bool down = content.height() > room.height();
    const bool across = content.width() + (down ? scrollBar : 0) > room.width();
    // A bar across takes height, which may make it scroll down after all.
    down = down || (across && content.height() + scrollBar > room.height());
    const int width = std::min(content.width() + (down ? scrollBar : 0), room.width());
    const int height = std::min(content.height() + (across ? scrollBar : 0), room.height());
    // Never less than room for the bars themselves and a little content.
    const int least = 4 * scrollBar;
    return {std::max(width, least), std::max(height, least)};
}

QScrollArea* scrollWhenTooLarge(QMainWindow* window, QWidget* content) {
    auto* area = new QScrollArea(window);
    area->setObjectName("ContentScroll");
    area->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own on the way round the controls with Tab, nor the
    // first focus in place of the window's first field.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    area->setFixedSize(content->size());
    window->setCentralWidget(area);
    new ScreenFit(window);
    // Tab and the access keys move the focus to controls out of sight too.
    // Only a window that scrolls needs to look: elsewhere every control shows.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        const bool scrolls = area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0;
        if (scrolls && now && area->widget()->isAncestorOf(now)) area->ensureWidgetVisible(now);
    });
    return area;
}

void fitToScreen(QMainWindow* window, const QRect& available) {
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    if (!area || !area->widget()) return;
    // The menu bar's room, as the window's layout gives it.
    window->layout()->activate();
    const QSize chrome = window->size() - area->size();
    // The frame is known once the window manager has put it round the
    // window; until then, a title bar of the style's height.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.height() <= 0) frame = QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    const int bar =
        std::max(area->verticalScrollBar()->sizeHint().width(), area->horizontalScrollBar()->sizeHint().height());
    const QSize fitted = scrolledSize(area->widget()->size(), available.size() - frame - chrome, bar);
    if (fitted == area->size()) return;
    area->setFixedSize(fitted);
    window->layout()->activate();
}

}  // namespace zv::ui
