// The creation log's window: a panel beside the main window, on its screen.
#include "wizard/qt/log_window.hpp"

#include <QCloseEvent>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWindow>

#include "wizard/qt/log_placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::qt {

namespace {

QPointer<LogWindow> g_window;
QPointer<QWidget> g_anchor;
std::function<void()> g_createdHook;
std::function<void()> g_closedHook;

constexpr int kWidth = 337;
constexpr int kHeight = 400;
constexpr int kTextLeft = 20;
constexpr int kTextTop = 14;
constexpr int kTextHeight = 366;

// Forwards to the window, creating it at the first touch.
class LazyLogPort : public LogPort {
public:
    void append(const std::string& line) override { LogWindow::instance().append(line); }
    void boldLastLine() override { LogWindow::instance().boldLastLine(); }
    void clear() override { LogWindow::instance().clear(); }
    // Reading an empty log (a save or an export before any roll) must not
    // pop up an empty log window: without the window there is no log yet.
    std::string text() const override {
        const LogWindow* window = LogWindow::existing();
        return window ? window->text() : std::string();
    }
    void setText(const std::string& text) override { LogWindow::instance().setText(text); }
    std::vector<int> boldLineNumbers() const override {
        const LogWindow* window = LogWindow::existing();
        return window ? window->boldLineNumbers() : std::vector<int>();
    }
    void setBoldLines(const std::vector<int>& lines) override {
        if (!lines.empty() || LogWindow::existing()) LogWindow::instance().setBoldLines(lines);
    }
};

}  // namespace

LogWindow& LogWindow::instance() {
    if (!g_window) {
        g_window = new LogWindow(g_anchor);
        g_window->show();
        if (g_createdHook) g_createdHook();
    }
    return *g_window;
}

LogWindow* LogWindow::existing() { return g_window; }

void LogWindow::setCreatedHook(std::function<void()> hook) { g_createdHook = std::move(hook); }

void LogWindow::setClosedHook(std::function<void()> hook) { g_closedHook = std::move(hook); }

void LogWindow::setAnchor(QWidget* mainWindow) { g_anchor = mainWindow; }

LogPort& LogWindow::port() {
    static LazyLogPort lazy;
    return lazy;
}

LogWindow::LogWindow(QWidget* anchor)
    // A tool window of the main window: it stays with it, above it, and the
    // application still quits when the main window closes.
    : QWidget(anchor, anchor ? Qt::Tool : Qt::Window), textArea_(new QPlainTextEdit(this)), anchor_(anchor) {
    setObjectName("Log");
    setWindowTitle("Log");
    resize(kWidth, kHeight);
    setMinimumSize(kTextLeft * 2 + 60, kTextTop + 60);
    textArea_->setObjectName("LogTextArea");
    textArea_->setReadOnly(true);
    // Nothing to undo in a read-only log; the history would only hold a copy
    // of every line appended.
    textArea_->setUndoRedoEnabled(false);
    textArea_->setFont(standardFont());
    // A plain text view lays out only the lines in sight, so a long log opens
    // in time linear in its size. Lines wrap at the width, at word boundaries
    // where there are some; the reader bounds a line's length, which keeps
    // wrapping one cheap.
    textArea_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textArea_->setGeometry(kTextLeft, kTextTop, kWidth - 2 * kTextLeft, kTextHeight);
    if (anchor) {
        anchor->installEventFilter(this);
        followAnchor();
    }
}

void LogWindow::followAnchor() {
    if (!anchor_) return;
    QScreen* screen = anchor_->screen();
    if (!screen) return;
    // Frame rectangles on both sides: the title bar and borders count.
    const QRect frame = frameGeometry();
    const QSize decoration = frame.size() - size();
    const QRect placed = logWindowPlacement(anchor_->frameGeometry(), frame.size(), screen->availableGeometry());
    if (placed.size() != frame.size()) resize(placed.size() - decoration);
    move(placed.topLeft());
}

bool LogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == anchor_) {
        switch (event->type()) {
            case QEvent::Show:
                // The main window's native window exists now: follow it to
                // another screen too.
                if (!followsScreen_ && anchor_->windowHandle()) {
                    connect(anchor_->windowHandle(), &QWindow::screenChanged, this, &LogWindow::followAnchor);
                    followsScreen_ = true;
                }
                followAnchor();
                break;
            case QEvent::Move:
            case QEvent::Resize: followAnchor(); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again after being hidden, the main window may have moved meanwhile.
    followAnchor();
}

void LogWindow::closeEvent(QCloseEvent* event) {
    // Closing hides the window and keeps its text, as "Hide Log" does.
    QWidget::closeEvent(event);
    if (event->isAccepted() && g_closedHook) g_closedHook();
}

void LogWindow::resizeEvent(QResizeEvent* event) {
    // Anchored left, top and right: the width follows the window, the height stays.
    textArea_->setGeometry(kTextLeft, kTextTop, width() - 2 * kTextLeft, kTextHeight);
    QWidget::resizeEvent(event);
}

void LogWindow::append(const std::string& line) {
    QTextCursor cursor(textArea_->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    cursor.insertText(QString::fromStdString(line) + '\n', plain);
    showEnd();
}

void LogWindow::boldLastLine() {
    // The text ends with a line break, so the last block is the empty one
    // after the line just appended.
    QTextBlock block = textArea_->document()->lastBlock();
    if (block.text().isEmpty() && block.previous().isValid()) block = block.previous();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
}

void LogWindow::clear() { textArea_->clear(); }

std::string LogWindow::text() const { return textArea_->toPlainText().toStdString(); }

void LogWindow::setText(const std::string& text) {
    textArea_->setPlainText(QString::fromStdString(text));
    showEnd();
}

namespace {

bool isBold(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() >= QFont::Bold) return true;
    return false;
}

}  // namespace

std::vector<int> LogWindow::boldLineNumbers() const {
    std::vector<int> lines;
    for (QTextBlock block = textArea_->document()->begin(); block.isValid(); block = block.next())
        if (isBold(block)) lines.push_back(block.blockNumber());
    return lines;
}

void LogWindow::setBoldLines(const std::vector<int>& lines) {
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int line : lines) {
        const QTextBlock block = textArea_->document()->findBlockByNumber(line);
        if (!block.isValid()) continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
}

void LogWindow::showEnd() {
    // Always the end, however long the log grows.
    textArea_->moveCursor(QTextCursor::End);
    textArea_->ensureCursorVisible();
    textArea_->verticalScrollBar()->setValue(textArea_->verticalScrollBar()->maximum());
}

}  // namespace zv::qt
