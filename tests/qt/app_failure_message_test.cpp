// Database failures in the window: one message box per user action, however
// many operations of that action fail; the rest go to the status line.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>

#include "app/failure_message.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv::test;

class FailureMessages : public WindowFixture {};

TEST_F(FailureMessages, OneBoxPerActionWhenTheStoreIsUnusable) {
    zv::FailureMessage message;
    zv::ports().failures = &message;
    int boxes = 0;
    // Answers every message box as it comes up, counting them.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                ++boxes;
                box->accept();
            }
        }
    });
    answer.start();

    reconnect();
    std::filesystem::remove(storePath);
    rollInWindow({7, 7, 7, 7, 7, 7});
    EXPECT_EQ(boxes, 1) << "one Roll, one box";
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("more database failure"))
        << window->statusBar()->currentMessage().toStdString();

    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();  // the action is over: the next one may show its box
    rollInWindow({7, 7, 7, 7, 7, 7});
    EXPECT_EQ(boxes, 2);

    answer.stop();
    zv::ports().failures = &zv::plainFailures();
}
