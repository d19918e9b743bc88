// Beep and a modal message over the main window, once per user action.
#include "app/failure_message.hpp"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

namespace zv::app {

namespace {
constexpr int kStatusShownMs = 30000;

// "Database Error: 14\n\nunable to open ..." as one line.
QString oneLine(const std::string& text) { return QString::fromStdString(text).simplified(); }
}  // namespace

FailureMessage::FailureMessage(QMainWindow* window) : window_(window) {}

void FailureMessage::databaseError(const std::string& text) {
    if (boxShown_) {
        // One operation failing often drags the rest of its action down
        // with it: a box each would bury the window under dozens of them.
        ++further_;
        qWarning("Zelvars: %s", qPrintable(oneLine(text)));
        if (window_) {
            window_->statusBar()->showMessage(QString("%1 more database failure%2 in this action; the last: %3")
                                                  .arg(further_)
                                                  .arg(further_ == 1 ? "" : "s")
                                                  .arg(oneLine(text)),
                                              kStatusShownMs);
        }
        return;
    }
    boxShown_ = true;
    further_ = 0;
    QApplication::beep();
    QMessageBox::warning(window_, "Zelvars", QString::fromStdString(text));
    // The action goes on after the box closes; it ends when control is back
    // in the event loop.
    QTimer::singleShot(0, &timerContext_, [this] { boxShown_ = false; });
}

}  // namespace zv::app
