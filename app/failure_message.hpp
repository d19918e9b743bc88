// The failure report on screen: the system beep and a modal message box, one
// box per user action; the same action's further failures go to the main
// window's status line instead of a box each.
#pragma once

#include <QObject>
#include <QPointer>

#include "core/ports.hpp"

class QMainWindow;

namespace zv::app {

class FailureMessage : public FailurePort {
public:
    // The boxes come up over `window` and the further failures go to its
    // status line; without one, the boxes stand alone.
    explicit FailureMessage(QMainWindow* window);

    void databaseError(const std::string& text) override;

private:
    QPointer<QMainWindow> window_;
    // Set while the action that showed a box carries on; cleared once the
    // event loop takes over again, which is where the next action starts.
    bool boxShown_ = false;
    int further_ = 0;
    QObject timerContext_;
};

}  // namespace zv::app
