// The creation log's window: a panel beside the main window, on its screen.
#include "wizard/qt/log_window.hpp"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>

#include "wizard/qt/log_placement.hpp"
#include "ui/app_settings.hpp"
#include "ui/ui_fonts.hpp"
#include "ui/window_keys.hpp"

namespace zv::wizard::qt {

namespace {

// The log's frame and whether it stood on its own, as the last run left them.
const char* const kGeometryKey = "windows/logGeometry";
const char* const kDetachedKey = "windows/logDetached";

constexpr int kWidth = 337;
constexpr int kHeight = 400;
constexpr int kTextLeft = 20;
constexpr int kTextTop = 14;
constexpr int kTextBottomMargin = kHeight - kTextTop - 366;

}  // namespace

LogWindowHolder::LogWindowHolder(QWidget* anchor) : anchor_(anchor) {}

LogWindow& LogWindowHolder::window() {
    if (!window_) {
        window_ = new LogWindow(anchor_, remembersPlace_);
        connect(window_, &LogWindow::closedByUser, this, &LogWindowHolder::closed);
        window_->show();
        emit created();
    }
    return *window_;
}

void LogWindowHolder::setRemembersPlace(bool remembers) {
    remembersPlace_ = remembers;
    if (window_) window_->remembersPlace_ = remembers;
}

void LogWindowHolder::append(const std::string& line) { window().append(line); }
void LogWindowHolder::boldLastLine() { window().boldLastLine(); }
void LogWindowHolder::clear() { window().clear(); }
std::string LogWindowHolder::text() const { return window_ ? window_->text() : std::string(); }
void LogWindowHolder::setText(const std::string& text) { window().setText(text); }
std::vector<int> LogWindowHolder::boldLineNumbers() const {
    return window_ ? window_->boldLineNumbers() : std::vector<int>();
}
void LogWindowHolder::setBoldLines(const std::vector<int>& lines) {
    if (!lines.empty() || window_) window().setBoldLines(lines);
}

LogWindow::LogWindow(QWidget* anchor, bool remembersPlace)
    // A window of its own, not one kept above the main window: where the two
    // cannot stand side by side, a click on the main window brings it in
    // front. It goes when the main window goes.
    : QWidget(nullptr, Qt::Window),
      textArea_(new QPlainTextEdit(this)),
      anchor_(anchor),
      remembersPlace_(remembersPlace) {
    setObjectName("Log");
    setWindowTitle("Log");
    setAttribute(Qt::WA_QuitOnClose, false);
    // The log appears when the character gets its first line, which may be
    // right after a question box closes (resume after a crash): the keyboard
    // stays with the main window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ui::addCloseKeys(this);
    resize(kWidth, kHeight);
    setMinimumSize(kTextLeft * 2 + 60, kTextTop + kTextBottomMargin + 60);
    textArea_->setObjectName("LogTextArea");
    textArea_->setReadOnly(true);
    textArea_->setAccessibleName("Creation log");
    // Nothing to undo in a read-only log; the history would only hold a copy
    // of every line appended.
    textArea_->setUndoRedoEnabled(false);
    textArea_->setFont(ui::standardFont());
    // A plain text view lays out only the lines in sight, so a long log opens
    // in time linear in its size. Lines wrap at the width, at word boundaries
    // where there are some; the reader bounds a line's length, which keeps
    // wrapping one cheap.
    textArea_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layoutText();
    if (anchor) {
        connect(anchor, &QObject::destroyed, this, [this] { delete this; });
        anchor->installEventFilter(this);
        // The remembered place is the user's only when they moved the log
        // there; one the program chose is chosen again beside the main
        // window as it stands now, or the two could overlap where both fit.
        if (!restorePlace() || !detached_) placeBesideAnchor();
    }
}

LogWindow::~LogWindow() { rememberPlace(); }

bool LogWindow::restorePlace() {
    if (!remembersPlace_) return false;
    const QSettings settings = ui::appSettings();
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) return false;
    // A place on a screen that is no longer there is no place.
    if (!QGuiApplication::screenAt(frameGeometry().center())) return false;
    detached_ = settings.value(kDetachedKey, false).toBool();
    placedAt_ = frameGeometry().topLeft();
    return true;
}

void LogWindow::rememberPlace() const {
    if (!remembersPlace_ || !anchor_) return;
    QSettings settings = ui::appSettings();
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kDetachedKey, detached_);
}

QSize LogWindow::decoration() const {
    // Before the window manager has framed it, the log's frame is taken to be
    // the main window's: the same title bar and borders.
    const QSize own = frameGeometry().size() - size();
    if (!own.isEmpty() || !anchor_) return own;
    const QSize anchors = anchor_->frameGeometry().size() - anchor_->size();
    return anchors.isValid() ? anchors : own;
}

void LogWindow::placeBesideAnchor() {
    QScreen* screen = anchor_->screen();
    if (!screen) return;
    // Frame rectangles on both sides: the title bar and borders count.
    const QSize decoration = this->decoration();
    const WindowPair pair =
        windowPairPlacement(anchor_->frameGeometry(), size() + decoration, screen->availableGeometry());
    if (pair.mainTopLeft != anchor_->frameGeometry().topLeft()) anchor_->move(pair.mainTopLeft);
    moveTo(pair.log, decoration);
}

void LogWindow::moveTo(const QRect& placed, const QSize& decoration) {
    if (placed.size() != size() + decoration) resize(placed.size() - decoration);
    placedAt_ = placed.topLeft();
    move(placed.topLeft());
}

void LogWindow::followAnchor() {
    // A log the user has put somewhere of their own stays there.
    if (!anchor_ || detached_) return;
    QScreen* screen = anchor_->screen();
    if (!screen) return;
    const QSize decoration = this->decoration();
    moveTo(logWindowPlacement(anchor_->frameGeometry(), size() + decoration, screen->availableGeometry()), decoration);
}

void LogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again after being hidden, the main window may have moved meanwhile.
    followAnchor();
}

void LogWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moved to anywhere but where it was put: the user's doing.
    if (isVisible() && frameGeometry().topLeft() != placedAt_) detached_ = true;
}

void LogWindow::hideEvent(QHideEvent* event) {
    rememberPlace();
    QWidget::hideEvent(event);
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

void LogWindow::closeEvent(QCloseEvent* event) {
    // Closing hides the window and keeps its text, as "Hide Log" does.
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit closedByUser();
}

void LogWindow::resizeEvent(QResizeEvent* event) {
    layoutText();
    QWidget::resizeEvent(event);
}

void LogWindow::layoutText() {
    // Anchored on all four sides: the text grows with the window.
    textArea_->setGeometry(kTextLeft, kTextTop, width() - 2 * kTextLeft, height() - kTextTop - kTextBottomMargin);
}

namespace {

// A line break inside the line, or a character the view turns into one or
// into a space: the view's lines would not be the lines appended.
bool viewChangesLine(const QString& line) {
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\r' || u == 0x00a0 || u == 0x2028 || u == 0x2029 || u == 0xfdd0 || u == 0xfdd1)
            return true;
    }
    return false;
}

bool isBold(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() >= QFont::Bold) return true;
    return false;
}

QTextCharFormat weighted(QFont::Weight weight) {
    QTextCharFormat format;
    format.setFontWeight(weight);
    return format;
}

}  // namespace

QPlainTextEdit* LogWindow::textArea() const {
    const_cast<LogWindow*>(this)->flush();
    return textArea_;
}

void LogWindow::append(const std::string& line) {
    QString text = QString::fromStdString(line);
    // A line that follows text without a line break joins its last line, and
    // one the view would change on the way in is put in directly.
    const bool plain = kept_ && (text_.empty() || text_.back() == '\n') && !viewChangesLine(text);
    if (!plain) {
        flush();
        appendNow(text);
        return;
    }
    // Kept as the view would read it back: invalid bytes become what the
    // view holds for them.
    text_ += text.toStdString();
    text_ += '\n';
    ++lineBreaks_;
    pending_.push_back({std::move(text), false});
    // Many lines of one step go into the view in one edit, once the step has
    // returned to the event loop.
    if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &LogWindow::flush, Qt::QueuedConnection);
    }
}

void LogWindow::appendNow(const QString& line) {
    QTextCursor cursor(textArea_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + '\n', weighted(QFont::Normal));
    showEnd(false);
    forgetKeptCopy();
}

void LogWindow::flush() {
    flushQueued_ = false;
    if (pending_.empty()) return;
    QTextCursor cursor(textArea_->document());
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat plain = weighted(QFont::Normal);
    const QTextCharFormat bold = weighted(QFont::Bold);
    QTextDocument* document = textArea_->document();
    const int firstNew = document->blockCount() - 1;  // the empty block the text goes into
    cursor.beginEditBlock();
    // The plain text between two bold lines goes in as one insertion: the
    // view splits it into its lines the same way, with less work per line.
    QString run;
    for (const PendingLine& line : pending_) {
        // The same fragments as a plain line made bold afterwards: the line's
        // characters bold, its line break plain.
        if (line.bold) {
            if (!run.isEmpty()) cursor.insertText(run, plain);
            cursor.insertText(line.text, bold);
            run = QStringLiteral("\n");
        } else {
            run += line.text;
            run += '\n';
        }
    }
    if (!run.isEmpty()) cursor.insertText(run, plain);
    // The new lines keep their shaped glyphs once laid out: the scroll bar's
    // range, the scroll to the end and every paint of them would otherwise
    // shape each line again. Lines from a file opened (setText) keep none, so
    // a long log's memory stays at its text.
    for (QTextBlock block = document->findBlockByNumber(firstNew); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    cursor.endEditBlock();
    // More than one line added: the view repaints all of its text.
    const bool wholeViewChanged = pending_.size() > 1;
    pending_.clear();
    showEnd(wholeViewChanged);
}

void LogWindow::forgetKeptCopy() {
    kept_ = false;
    text_.clear();
    text_.shrink_to_fit();
    boldLines_.clear();
    lineBreaks_ = 0;
}

void LogWindow::boldLastLine() {
    if (!pending_.empty()) {
        // The last line is the one appended last, still waiting: the text
        // ends with its line break, so it is the line before the last break.
        PendingLine& last = pending_.back();
        // An empty line has no characters to make bold.
        if (!last.bold && !last.text.isEmpty()) {
            boldLines_.push_back(lineBreaks_ - 1);
            last.bold = true;
        }
        return;
    }
    // The text ends with a line break, so the last block is the empty one
    // after the line just appended.
    QTextBlock block = textArea_->document()->lastBlock();
    if (block.text().isEmpty() && block.previous().isValid()) block = block.previous();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(weighted(QFont::Bold));
    forgetKeptCopy();
}

void LogWindow::clear() {
    pending_.clear();
    textArea_->clear();
    forgetKeptCopy();
    kept_ = true;
}

std::string LogWindow::text() const {
    if (!kept_) {
        textArea();  // everything in the view
        text_ = textArea_->toPlainText().toStdString();
        lineBreaks_ = static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
        boldLines_.clear();
        for (QTextBlock block = textArea_->document()->begin(); block.isValid(); block = block.next())
            if (isBold(block)) boldLines_.push_back(block.blockNumber());
        kept_ = true;
    }
    return text_;
}

void LogWindow::setText(const std::string& text) {
    pending_.clear();
    textArea_->setPlainText(QString::fromStdString(text));
    showEnd(true);
    forgetKeptCopy();
}

std::vector<int> LogWindow::boldLineNumbers() const {
    text();  // the kept copy, read back when needed
    return boldLines_;
}

void LogWindow::setBoldLines(const std::vector<int>& lines) {
    flush();
    const QTextCharFormat bold = weighted(QFont::Bold);
    for (int line : lines) {
        const QTextBlock block = textArea_->document()->findBlockByNumber(line);
        if (!block.isValid()) continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    forgetKeptCopy();
}

void LogWindow::showEnd(bool wholeViewChanged) {
    // Always the end, however long the log grows. Scrolled there before the
    // cursor moves: the cursor's place is measured from the top line in
    // sight through every line down to it. A view in sight measures a
    // scroll the same way, from the old top to the new; one that repaints
    // all it shows anyway is scrolled with its updates off, which skips
    // that. Either way only the lines that come into sight are laid out.
    QScrollBar* bar = textArea_->verticalScrollBar();
    QWidget* view = textArea_->viewport();
    const bool updates = view->updatesEnabled();
    if (wholeViewChanged) view->setUpdatesEnabled(false);
    bar->setValue(bar->maximum());
    textArea_->moveCursor(QTextCursor::End);
    textArea_->ensureCursorVisible();
    bar->setValue(bar->maximum());
    if (wholeViewChanged) view->setUpdatesEnabled(updates);
}

}  // namespace zv::wizard::qt
