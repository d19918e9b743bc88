// Quits right after the main window's first paint, when asked to.
#include "app/first_paint_exit.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace zv::app {

namespace {

// With ZELVARS_FIRST_PAINT_T0 (the start, in nanoseconds of the real-time
// clock) the wall time since then and the process's CPU time so far go to the
// standard error under `label`, for bench/startup.sh.
void reportStartUp(const char* label) {
    const char* t0 = std::getenv("ZELVARS_FIRST_PAINT_T0");
    if (!t0) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long wallUs = (now.tv_sec * 1'000'000'000LL + now.tv_nsec - std::atoll(t0)) / 1000;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuUs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::fprintf(stderr, "%s %lld %lld\n", label, wallUs, cpuUs);
}

// Two marks: the window's own first paint event ("first-paint-us"), which
// comes before its children paint, and the first frame whole on screen
// ("first-frame-us"): every widget painted and the window's backing store
// flushed, which is when the user sees it.
class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            reportStartUp("first-paint-us");
            // Delivered once this paint and its flush are done, ahead of the
            // tasks queued for after the first paint.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
            // Quit once this paint has been delivered.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() == QEvent::User) reportStartUp("first-frame-us");
    }

private:
    bool seen_ = false;
};

// Runs a task once, after the first paint of the window it watches.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> task) : QObject(window), task_(std::move(task)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && task_) {
            watched->removeEventFilter(this);
            // After this paint has been delivered, outside the paint event.
            QTimer::singleShot(0, parent(), std::exchange(task_, nullptr));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> task_;
};
}  // namespace

void runAfterFirstPaint(QWidget* window, std::function<void()> task) { new AfterFirstPaint(window, std::move(task)); }

void exitAfterFirstPaintIfAsked(QWidget* window) {
    if (qEnvironmentVariableIntValue("ZELVARS_EXIT_AFTER_FIRST_PAINT") == 1)
        window->installEventFilter(new FirstPaintWatcher(window));
}

}  // namespace zv::app
