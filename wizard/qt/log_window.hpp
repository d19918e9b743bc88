// The creation log's window: a window titled "Log" that first stands beside
// the main window, wholly on its screen, and moves with it until the user puts
// it somewhere else, holding the read-only log text in a view whose cost stays
// linear in the log's size.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "core/ports.hpp"

class QPlainTextEdit;

namespace zv::wizard::qt {

class LogWindow;

// The main window's log: the log port the core writes to, which makes the log
// window at its first use, against the window it is anchored to, and holds it
// from then on.
class LogWindowHolder : public QObject, public LogPort {
    Q_OBJECT
public:
    // `anchor`: the main window the log sits against and follows, or null.
    explicit LogWindowHolder(QWidget* anchor);

    // The log window, made (and shown) now if there is none.
    LogWindow& window();
    // The window if it has been made, else null.
    LogWindow* existing() const { return window_; }
    // Whether the log's place is kept in the settings for the next run (the
    // program's; tests leave it off).
    void setRemembersPlace(bool remembers);

    // LogPort. Reading an empty log (a save or an export before any roll)
    // does not make an empty log window: without the window there is no log
    // yet.
    void append(const std::string& line) override;
    void boldLastLine() override;
    void clear() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    std::vector<int> boldLineNumbers() const override;
    void setBoldLines(const std::vector<int>& lines) override;

signals:
    // The window has come into being (it shows itself): the View menu's caption.
    void created();
    // The user closed the window by its close button: it is only hidden, and
    // the View menu's caption must say so.
    void closed();

private:
    QPointer<QWidget> anchor_;
    QPointer<LogWindow> window_;
    bool remembersPlace_ = false;
};

class LogWindow : public QWidget, public LogPort {
    Q_OBJECT
public:
    // Keeps its place for the next run, where that is asked for.
    ~LogWindow() override;

    void append(const std::string& line) override;
    void boldLastLine() override;
    void clear() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    std::vector<int> boldLineNumbers() const override;
    void setBoldLines(const std::vector<int>& lines) override;

    // The view, with every line appended so far in it.
    QPlainTextEdit* textArea() const;

signals:
    // Closed by the user by its close button (it is only hidden).
    void closedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class LogWindowHolder;
    LogWindow(QWidget* anchor, bool remembersPlace);
    bool restorePlace();
    void rememberPlace() const;
    void placeBesideAnchor();
    void moveTo(const QRect& placed, const QSize& decoration);
    // The title bar's and borders' share of the frame.
    QSize decoration() const;
    void followAnchor();
    void layoutText();
    // Scrolls to the end; `wholeViewChanged`: the view repaints all it shows
    // anyway (more than one line went in, or all of the text).
    void showEnd(bool wholeViewChanged);
    // Puts the lines appended since the last turn of the event loop into the
    // view, in one edit.
    void flush();
    // The way every append went before lines were held back: straight into
    // the view, which then holds the only true copy of the text.
    void appendNow(const QString& line);
    void forgetKeptCopy();

    QPlainTextEdit* textArea_;
    // Lines appended but not yet in the view, and whether each is bold.
    struct PendingLine {
        QString text;
        bool bold = false;
    };
    std::vector<PendingLine> pending_;
    bool flushQueued_ = false;
    // The text and the bold lines as the view shows them (with the pending
    // lines in), kept beside it so reading the log does not walk the view.
    // When `kept_` is false they are read back from the view on demand.
    mutable bool kept_ = true;
    mutable std::string text_;
    mutable std::vector<int> boldLines_;
    mutable int lineBreaks_ = 0;  // '\n' in text_
    QPointer<QWidget> anchor_;
    bool remembersPlace_ = false;
    bool followsScreen_ = false;  // told when the main window changes screen
    bool detached_ = false;       // put elsewhere by the user: it no longer follows
    QPoint placedAt_;             // the frame position it was last moved to
};

}  // namespace zv::wizard::qt
