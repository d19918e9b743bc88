// The press guard: a press counts only if it begins a double-click interval
// after the guarded controls were shown, and never when a key repeats.
#include "ui/press_guard.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace zv::ui {

namespace {

qint64 steadyNow() {
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

PressGuard::Clock& currentClock() {
    static PressGuard::Clock clock = steadyNow;
    return clock;
}

qint64 now() { return currentClock()(); }

// The keys with which a focused button, or a window's default button, is pressed.
bool pressesButton(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select: return true;
        default: return false;
    }
}

}  // namespace

PressGuard::Clock PressGuard::setClock(Clock clock) {
    Clock previous = currentClock();
    currentClock() = clock ? std::move(clock) : Clock(steadyNow);
    return previous;
}

PressGuard::PressGuard(QObject* parent) : QObject(parent), shownAt_(now()) {}

void PressGuard::watch(QWidget* widget) { widget->installEventFilter(this); }

void PressGuard::shown() { shownAt_ = now(); }

bool PressGuard::mayPress(const QKeyEvent* key) const {
    if (key && key->isAutoRepeat()) return false;
    return now() - shownAt_ >= QApplication::doubleClickInterval();
}

bool PressGuard::eventFilter(QObject* watched, QEvent* event) {
    const bool button = qobject_cast<QAbstractButton*>(watched) != nullptr;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!button) break;
            if (mayPress()) {
                refused_.remove(watched);
                return false;
            }
            refused_.insert(watched);
            return true;
        case QEvent::MouseButtonRelease: return button && refused_.remove(watched);
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!pressesButton(key)) break;
            if (mayPress(key)) {
                refused_.remove(watched);
                return false;
            }
            // A repeat only continues the press already made, or refused.
            if (!key->isAutoRepeat()) refused_.insert(watched);
            return true;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!pressesButton(key) || key->isAutoRepeat()) break;
            return refused_.remove(watched);
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv::ui
