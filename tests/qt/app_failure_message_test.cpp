// Database failures in the window: one message box per user action, however
// many operations of that action fail; the rest go to the status line.
#include <gtest/gtest.h>

#include <QEvent>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>

#include "app/failure_message.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv::test;

class FailureMessages : public WindowFixture {};

TEST_F(FailureMessages, OneBoxPerActionWhenTheStoreIsUnusable) {
    zv::app::FailureMessage message(window.get());
    session.ports().failures = &message;
    // Counts every message box that comes up, whoever closes it.
    struct BoxCounter : QObject {
        int shown = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) ++shown;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    const int& boxes = counter.shown;
    // Answers every message box as it comes up.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) box->accept();
    });
    answer.start();

    reconnect();
    std::filesystem::remove(storePath);
    rollInWindow({7, 7, 7, 7, 7, 7});
    EXPECT_EQ(boxes, 1) << "one Roll, one box";

    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();  // the action is over: the next one may show its box
    rollInWindow({7, 7, 7, 7, 7, 7});
    EXPECT_EQ(boxes, 2);

    // Failures that still arrive within one action (the store's action stops
    // at its first, but the rules database reports on its own) go to the
    // status line after the first box.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    message.databaseError("Database Error: 14\n\nfirst");
    message.databaseError("Database Error: 14\n\nsecond");
    EXPECT_EQ(boxes, 3);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("more database failure"))
        << window->statusBar()->currentMessage().toStdString();

    answer.stop();
    qApp->removeEventFilter(&counter);
    session.ports().failures = &session.plain().failures;
}
