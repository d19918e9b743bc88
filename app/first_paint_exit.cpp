// Quits right after the main window's first paint, when asked to.
#include "app/first_paint_exit.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zv {

namespace {
class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Quit once this paint has been delivered.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};
}  // namespace

void exitAfterFirstPaintIfAsked(QWidget* window) {
    if (qEnvironmentVariableIntValue("ZELVARS_EXIT_AFTER_FIRST_PAINT") == 1)
        window->installEventFilter(new FirstPaintWatcher(window));
}

}  // namespace zv
