// The log window: where it sits and follows, its size, the bold term lines,
// and the end of a long log kept in view.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>

#include <functional>

#include "store/creation_log.hpp"
#include "tests/qt/wizard_window_fixture.hpp"
#include "ui/app_settings.hpp"

using namespace zv;
using namespace zv::ui;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// Shortcuts for the tests below. log() returns the fixture's log window, and blockIsBold reads one
// line's weight.
class LogWindowTest : public WindowFixture {
protected:
    qt::LogWindow& log() { return logWindow(); }
    // Looks only at the first fragment of the block, so a line that starts plain counts as not
    // bold even if later text is bold.
    bool blockIsBold(int index) {
        const QTextBlock block = log().textArea()->document()->findBlockByNumber(index);
        return block.begin().fragment().charFormat().fontWeight() == QFont::Bold;
    }
};

// Until something touches the log, existing() is empty. ClearLog creates the window. The text
// area's inset is 20 at the sides, 14 at the top and 20 at the bottom: 337-40=297 and 400-34=366.
TEST_F(LogWindowTest, ComesIntoBeingAtTheFirstTouchBesideTheMainWindow) {
    EXPECT_FALSE(window->log().existing());
    Module1::ClearLog(session);
    ASSERT_TRUE(window->log().existing());
    EXPECT_TRUE(log().isVisible());
    EXPECT_EQ(log().windowTitle(), "Log");
    EXPECT_EQ(log().size(), QSize(337, 400));
    EXPECT_NE(log().minimumSize(), log().maximumSize()) << "resizable";
    EXPECT_EQ(log().textArea()->objectName(), "LogTextArea");
    EXPECT_TRUE(log().textArea()->isReadOnly());
    EXPECT_EQ(log().textArea()->geometry(), QRect(20, 14, 297, 366));
    EXPECT_EQ(log().textArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The offscreen screen is 800 wide: no room on the right of the 600-wide
    // main window, room on its left only when it stands far enough right.
    const QRect area = window->screen()->availableGeometry();
    // If the screen had room for both windows, the log would go on the right and the expectations
    // below would not hold.
    ASSERT_LT(area.width(), window->frameGeometry().width() + 337) << "the cases below assume a small screen";
    const QSize frame = log().frameGeometry().size();
    window->move(area.left() + 400, area.top() + 30);
    QApplication::processEvents();
    // Left of the main window: x is 400 minus the log frame's width, and the top is the same as
    // the main window's.
    EXPECT_EQ(log().frameGeometry(), QRect(QPoint(area.left() + 400 - frame.width(), area.top() + 30), frame))
        << "on the left";
    window->move(area.left() + 40, area.top() + 70);
    QApplication::processEvents();
    // QRect::right() is left+width-1, so right()+1 is the first x past the area and the log's
    // frame ends exactly at the area's edge.
    EXPECT_EQ(log().frameGeometry(), QRect(QPoint(area.right() + 1 - frame.width(), area.top() + 70), frame))
        << "it follows the main window, overlapping it against the screen's right edge";
    window->move(area.left() + 40, area.bottom() - 100);
    QApplication::processEvents();
    // Only containment is checked here. The size check below shows the log was moved, not shrunk.
    EXPECT_TRUE(area.contains(log().frameGeometry())) << "moved up to stay on the screen";
    EXPECT_EQ(log().size(), QSize(337, 400));
}

// The margins stay fixed as the window grows: 500-40=460 and 600-34=566.
TEST_F(LogWindowTest, TextGrowsWithTheWindowInBothDirections) {
    log().resize(500, 600);
    EXPECT_EQ(log().textArea()->geometry(), QRect(20, 14, 460, 566));
    log().resize(337, 400);
    EXPECT_EQ(log().textArea()->geometry(), QRect(20, 14, 297, 366));
}

TEST_F(LogWindowTest, AnOrdinaryWindowThatStaysWhereTheUserPutsIt) {
    EXPECT_EQ(log().windowType(), Qt::Window) << "not a tool window kept above the main window";
    EXPECT_FALSE(log().parentWidget());
    EXPECT_FALSE(log().testAttribute(Qt::WA_QuitOnClose)) << "closing the main window alone quits";

    const QRect area = window->screen()->availableGeometry();
    // After the user has placed the log, moving the main window or hiding and showing the log must
    // not put it back beside the main window.
    log().move(area.left() + 10, area.top() + 150);
    QApplication::processEvents();
    const QRect put = log().frameGeometry();
    window->move(area.left() + 100, area.top() + 20);
    QApplication::processEvents();
    EXPECT_EQ(log().frameGeometry(), put) << "a log the user moved does not jump back";
    log().hide();
    log().show();
    EXPECT_EQ(log().frameGeometry(), put) << "nor when it is shown again";
}

TEST_F(LogWindowTest, PlaceIsRememberedForTheNextRun) {
    // Runs when the test ends, turning remembering off and removing the "windows" settings group,
    // so later tests start with no remembered place.
    struct Forget {
        qt::LogWindowHolder& log;
        ~Forget() {
            log.setRemembersPlace(false);
            appSettings().remove("windows");
        }
    } forget{window->log()};
    window->log().setRemembersPlace(true);
    const QRect area = window->screen()->availableGeometry();
    log().move(area.left() + 30, area.top() + 40);
    log().resize(300, 350);
    QApplication::processEvents();
    const QRect put = log().geometry();
    // Deletes the log while remembering is on. The main window then moves before the next log
    // appears, so a log placed beside it would not match `put`.
    delete window->log().existing();

    window->move(area.left() + 150, area.top() + 90);
    QApplication::processEvents();
    EXPECT_EQ(log().geometry(), put) << "the next log stands where the last one was left";
    window->move(area.left() + 160, area.top() + 60);
    QApplication::processEvents();
    EXPECT_EQ(log().geometry(), put) << "and stays on its own";
}

// Rolling writes the character's lines, and "after" makes sure a line follows the bold one.
// LogText returns plain text with no formatting.
TEST_F(LogWindowTest, TermLinesAreBoldAndTextReadBackIsPlain) {
    rollInWindow({});
    Module1::AddToLog(session, "after");
    EXPECT_FALSE(blockIsBold(0));
    EXPECT_TRUE(blockIsBold(7)) << "Term 0 Assignment 0";
    EXPECT_FALSE(blockIsBold(8)) << "a line after a bold one is plain";
    EXPECT_EQ(Module1::LogText(session).substr(0, 7), "Age=18\n");

    Module1::SetLogText(session, "one\ntwo\n");
    EXPECT_EQ(Module1::LogText(session), "one\ntwo\n");
    EXPECT_FALSE(blockIsBold(0) || blockIsBold(1));
}

TEST_F(LogWindowTest, EndStaysInViewBeyondAThousandLines) {
    for (int i = 0; i < 1200; ++i) Module1::AddToLog(session, "line " + std::to_string(i));
    QScrollBar* bar = log().textArea()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QTextCursor last =
        log().textArea()->cursorForPosition(QPoint(5, log().textArea()->viewport()->height() - 20));
    QTextBlock block = last.block();
    if (block.text().isEmpty()) block = block.previous();  // the empty line after the last line break
    EXPECT_EQ(block.text().toStdString(), "line 1199");
}

// Lines arriving in turns of the event loop, one or many at a time: after
// each turn the view shows the end, its last line at the bottom and its top
// line the one a view given all the text at once shows on top.
TEST_F(LogWindowTest, EachTurnsLinesEndInViewWhateverTheirNumber) {
    // Reads the line at pixel height y, stepping back over an empty trailing block when a line
    // comes before it.
    const auto lineAt = [](QPlainTextEdit* view, int y) {
        QTextBlock block = view->cursorForPosition(QPoint(5, y)).block();
        if (block.text().isEmpty() && block.previous().isValid()) block = block.previous();
        return block.text().toStdString();
    };
    std::string all;
    int next = 0;
    // Batches mix single lines with bursts larger than the view. The event loop runs once per
    // batch, so each batch's lines are shown together.
    for (int batch : {1, 3, 40, 1, 2, 25, 60, 1}) {
        for (int i = 0; i < batch; ++i, ++next) {
            Module1::AddToLog(session, "line " + std::to_string(next));
            all += "line " + std::to_string(next) + "\n";
        }
        QApplication::processEvents();
        QPlainTextEdit* view = log().textArea();
        QScrollBar* bar = view->verticalScrollBar();
        EXPECT_EQ(bar->value(), bar->maximum()) << "after " << next << " lines";
        EXPECT_EQ(lineAt(view, view->viewport()->height() - 20), "line " + std::to_string(next - 1));

        QPlainTextEdit fresh;
        fresh.setFont(view->font());
        fresh.setLineWrapMode(view->lineWrapMode());
        // Keeps the reference view's scroll bar showing, so its text width does not change as the
        // text grows past one screen.
        fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fresh.resize(view->size());
        fresh.show();
        fresh.setPlainText(QString::fromStdString(all));
        fresh.verticalScrollBar()->setValue(fresh.verticalScrollBar()->maximum());
        // The top line of the log scrolled to its end must match the top line of a view given all
        // the text at once and scrolled to its end.
        EXPECT_EQ(lineAt(view, 5), lineAt(&fresh, 5)) << "after " << next << " lines";
    }
}

// The log is read back from a copy kept beside the view, and the lines of a
// step reach the view together: both must agree with what the view shows,
// whatever the lines hold.
TEST_F(LogWindowTest, TheLogReadBackIsWhatTheViewShows) {
    // Each case writes through the LogPort interface, then compares the kept text and bold line
    // numbers with what the text area shows.
    const struct {
        const char* what;
        std::function<void(LogPort&)> write;
    } cases[] = {
        {"plain lines, a bold one among them",
         [](LogPort& l) {
             l.append("Age=18");
             l.append("Term 1 Assignment 1");
             l.boldLastLine();
             l.append("after");
         }},
        {"an empty line made bold", [](LogPort& l) { l.append("one"), l.append(""), l.boldLastLine(); }},
        {"text without a final line break, then a line",
         [](LogPort& l) { l.setText("no break"), l.append("joined"), l.boldLastLine(), l.append("next"); }},
        {"characters the view changes",
         [](LogPort& l) {
             l.append(
                 "no\xc2\xa0"
                 "break space"),
                 l.boldLastLine();
             l.append("carriage\rreturn"), l.boldLastLine();
             l.append("line\xe2\x80\xa8separator"), l.append("two\nlines"), l.boldLastLine(), l.append("end");
         }},
        {"bytes that are not UTF-8", [](LogPort& l) { l.append("bad \xff byte"), l.boldLastLine(), l.append("x"); }},
        {"bold lines set, then more",
         [](LogPort& l) {
             // The test does not fix which lines come out bold; it only requires the kept list to
             // equal the one read from the view.
             l.setText("a\nb\nc\n"), l.setBoldLines({0, 2}), l.append("d"), l.boldLastLine();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log so each case starts from nothing.
        log().clear();
        c.write(log());
        const std::string kept = log().text();
        const std::vector<int> keptBold = log().boldLineNumbers();
        // toPlainText joins the view's blocks with line breaks, so the kept text must break lines
        // exactly where the view does.
        EXPECT_EQ(kept, log().textArea()->toPlainText().toStdString());
        std::vector<int> shownBold;
        for (QTextBlock block = log().textArea()->document()->begin(); block.isValid(); block = block.next()) {
            // A line's break stays plain, so the line after a bold one does
            // not begin bold.
            EXPECT_LT(block.charFormat().fontWeight(), QFont::Bold) << "block " << block.blockNumber();
            // A block counts as bold when any of its fragments is bold, unlike blockIsBold, which
            // looks only at the first fragment.
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold) {
                    shownBold.push_back(block.blockNumber());
                    break;
                }
        }
        // Both lists are in block order, so they must name the same lines in the same order.
        EXPECT_EQ(keptBold, shownBold);
    }
}

}  // namespace
