// The creation log's window: a panel titled "Log" that sits against the
// main window's right edge and moves with it, holding the read-only log text.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "store/ports.hpp"

class QTextEdit;

namespace zv::qt {

class LogWindow : public QWidget, public LogPort {
    Q_OBJECT
public:
    // The one log window, created (and shown) the first time anything touches it.
    static LogWindow& instance();
    // The window if it has been created, else null.
    static LogWindow* existing();
    // Called once the window has come into being (the View menu's caption).
    static void setCreatedHook(std::function<void()> hook);
    // Called when the user closes the window by its close button: it is only
    // hidden, and the View menu's caption must say so.
    static void setClosedHook(std::function<void()> hook);
    // The main window it sits against and follows.
    static void setAnchor(QWidget* mainWindow);
    // A log port that creates the window at its first use.
    static LogPort& port();

    void append(const std::string& line) override;
    void boldLastLine() override;
    void clear() override;
    std::string text() const override;
    void setText(const std::string& text) override;

    QTextEdit* textArea() const { return textArea_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit LogWindow(QWidget* anchor);
    void followAnchor();
    void showEnd();

    QTextEdit* textArea_;
    QPointer<QWidget> anchor_;
};

}  // namespace zv::qt
