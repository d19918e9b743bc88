// App: the application object. It carries the seven menu command handlers,
// which work whichever window is in front, and owns the About box and the
// skill browser while they exist.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "app/menu_bar.hpp"

namespace zv::dialogs {
class SkillBrowser;
}  // namespace zv::dialogs

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::wizard::qt {
class LogWindowHolder;
}  // namespace zv::wizard::qt

namespace zv::app {

class AboutBox;

class App : public QObject {
    Q_OBJECT
public:
    // The skill browser lists the skills of `session`'s rules; the session
    // outlives the App.
    explicit App(store::Session& session, QObject* parent = nullptr);
    ~App() override;

    // Connects the seven items of `bar` to the handlers below; the two View
    // items' captions are read and set on this bar. Run once at start-up,
    // after MenuBar1 and before the main window exists.
    void ApplicationAddMenuHandlers(AppMenuBar* bar);

    // Each returns true: the command was handled.
    bool AboutMenuItem_Action();
    bool FileOpenMenuItem_Action();
    bool FileSaveMenuItem_Action();
    bool FilePageSetupMenuItem_Action();
    bool FilePrintMenuItem_Action();
    bool ShowLogMenuItem_Action();
    bool ShowSkillsMenuItem_Action();

    // What the file and print commands do; set by start-up, empty does nothing.
    std::function<void()> openCharacter;
    std::function<void()> saveCharacter;
    std::function<void()> pageSetup;
    std::function<void()> printForm;

    // The log window's show and hide, set by start-up.
    std::function<void()> showLog;
    std::function<void()> hideLog;
    // When the log window comes into being (it shows itself then): the View
    // item switches to "Hide Log".
    void LogWindowCreated();
    // When the user closes the log window by its close button: the View item
    // switches back to "Show Log".
    void LogWindowClosed();
    // Handed to the skill browser, called when the user closes it by its close
    // button: the View item switches back to "Show Skills".
    void SkillBrowserClosed();
    // Points showLog/hideLog at the main window's log window, and its coming
    // and closing at the View item's caption.
    void bindLogWindow(wizard::qt::LogWindowHolder& log);
    // The window the About box and the skill browser open over, each time
    // they are made; none leaves their place to the window manager.
    void setMainWindow(QWidget* window);

    // The windows while they exist; null otherwise.
    AboutBox* aboutBox() const;
    dialogs::SkillBrowser* skillBrowser() const;

private:
    // The item of the bar the handlers were added to, or null.
    QAction* item(MenuItem which) const;

    store::Session& session_;
    QPointer<AppMenuBar> bar_;
    QPointer<QWidget> mainWindow_;
    QPointer<AboutBox> aboutBox_;
    QPointer<dialogs::SkillBrowser> skillBrowser_;
};

}  // namespace zv::app
