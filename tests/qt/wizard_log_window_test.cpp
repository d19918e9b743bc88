// The log window: where it sits and follows, its size, the bold term lines,
// and the end of a long log kept in view.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>

#include "store/creation_log.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::test;

namespace {

class LogWindowTest : public WindowFixture {
protected:
    qt::LogWindow& log() { return qt::LogWindow::instance(); }
    bool blockIsBold(int index) {
        const QTextBlock block = log().textArea()->document()->findBlockByNumber(index);
        return block.begin().fragment().charFormat().fontWeight() == QFont::Bold;
    }
};

TEST_F(LogWindowTest, ComesIntoBeingAtTheFirstTouchBesideTheMainWindow) {
    EXPECT_FALSE(qt::LogWindow::existing());
    Module1::ClearLog();
    ASSERT_TRUE(qt::LogWindow::existing());
    EXPECT_TRUE(log().isVisible());
    EXPECT_EQ(log().windowTitle(), "Log");
    EXPECT_EQ(log().size(), QSize(337, 400));
    EXPECT_NE(log().minimumSize(), log().maximumSize()) << "resizable";
    EXPECT_EQ(log().textArea()->objectName(), "LogTextArea");
    EXPECT_TRUE(log().textArea()->isReadOnly());
    EXPECT_EQ(log().textArea()->geometry(), QRect(20, 14, 297, 366));
    EXPECT_EQ(log().textArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    window->move(40, 30);
    QApplication::processEvents();
    EXPECT_EQ(log().pos(), QPoint(window->frameGeometry().right() + 1, window->frameGeometry().top()));
    window->move(120, 70);
    QApplication::processEvents();
    EXPECT_EQ(log().pos(), QPoint(window->frameGeometry().right() + 1, window->frameGeometry().top()))
        << "it follows the main window";
}

TEST_F(LogWindowTest, WidthFollowsTheWindowHeightStays) {
    log().resize(500, 600);
    EXPECT_EQ(log().textArea()->geometry(), QRect(20, 14, 460, 366));
}

TEST_F(LogWindowTest, TermLinesAreBoldAndTextReadBackIsPlain) {
    rollInWindow({});
    Module1::AddToLog("after");
    EXPECT_FALSE(blockIsBold(0));
    EXPECT_TRUE(blockIsBold(7)) << "Term 0 Assignment 0";
    EXPECT_FALSE(blockIsBold(8)) << "a line after a bold one is plain";
    EXPECT_EQ(Module1::LogText().substr(0, 7), "Age=18\n");

    Module1::SetLogText("one\ntwo\n");
    EXPECT_EQ(Module1::LogText(), "one\ntwo\n");
    EXPECT_FALSE(blockIsBold(0) || blockIsBold(1));
}

TEST_F(LogWindowTest, EndStaysInViewBeyondAThousandLines) {
    for (int i = 0; i < 1200; ++i) Module1::AddToLog("line " + std::to_string(i));
    QScrollBar* bar = log().textArea()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QTextCursor last = log().textArea()->cursorForPosition(
        QPoint(5, log().textArea()->viewport()->height() - 20));
    EXPECT_EQ(last.block().text().toStdString().substr(0, 8), "line 119");
}

}  // namespace
