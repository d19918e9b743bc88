// The menu commands of App. The captions of the two View items are their
// only state: the handlers read the caption to decide between show and hide.
#include "app/app.hpp"

#include <QAction>
#include <QMenuBar>

#include "app/about_box.hpp"
#include "app/menu_bar.hpp"
#include "dialogs/skill_browser.hpp"
#include "ui/window_place.hpp"
#include "wizard/qt/log_window.hpp"

namespace zv::app {

namespace {

bool captionIs(const QAction* item, const char* caption) {
    return item->text().compare(QLatin1String(caption), Qt::CaseInsensitive) == 0;
}

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

// Shows a window in front, also one the user had minimised: a menu command
// that asks for a window must put it on the screen.
void bringToFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

App::App(store::Session& session, QObject* parent) : QObject(parent), session_(session) {}

App::~App() {
    delete aboutBox_.data();
    delete skillBrowser_.data();
}

AboutBox* App::aboutBox() const { return aboutBox_; }
dialogs::SkillBrowser* App::skillBrowser() const { return skillBrowser_; }

QAction* App::item(MenuItem which) const { return bar_ ? bar_->item(which) : nullptr; }

void App::ApplicationAddMenuHandlers(AppMenuBar* bar) {
    bar_ = bar;
    const struct {
        MenuItem item;
        bool (App::*handler)();
    } bindings[] = {
        {MenuItem::About, &App::AboutMenuItem_Action},
        {MenuItem::PageSetup, &App::FilePageSetupMenuItem_Action},
        {MenuItem::Print, &App::FilePrintMenuItem_Action},
        {MenuItem::ShowLog, &App::ShowLogMenuItem_Action},
        {MenuItem::ShowSkills, &App::ShowSkillsMenuItem_Action},
        {MenuItem::FileOpen, &App::FileOpenMenuItem_Action},
        {MenuItem::FileSave, &App::FileSaveMenuItem_Action},
    };
    for (const auto& binding : bindings)
        connect(bar->item(binding.item), &QAction::triggered, this,
                [this, handler = binding.handler] { (this->*handler)(); });
}

void App::setMainWindow(QWidget* window) { mainWindow_ = window; }

bool App::AboutMenuItem_Action() {
    if (!aboutBox_) {
        aboutBox_ = new AboutBox();
        // Over the main window, as a dialog opens, rather than wherever the
        // window manager finds room (off the screen's foot on a small one).
        ui::placeOver(aboutBox_, mainWindow_);
    }
    bringToFront(aboutBox_);
    return true;
}

bool App::FileOpenMenuItem_Action() {
    run(openCharacter);
    return true;
}

bool App::FileSaveMenuItem_Action() {
    run(saveCharacter);
    return true;
}

bool App::FilePageSetupMenuItem_Action() {
    run(pageSetup);
    return true;
}

bool App::FilePrintMenuItem_Action() {
    run(printForm);
    return true;
}

bool App::ShowLogMenuItem_Action() {
    QAction* item = this->item(MenuItem::ShowLog);
    if (!item) return true;
    if (captionIs(item, "Show Log")) {
        run(showLog);
        item->setText("Hide Log");
    } else if (captionIs(item, "Hide Log")) {
        run(hideLog);
        item->setText("Show Log");
    }
    return true;
}

void App::LogWindowCreated() {
    if (QAction* item = this->item(MenuItem::ShowLog)) item->setText("Hide Log");
}

void App::LogWindowClosed() {
    if (QAction* item = this->item(MenuItem::ShowLog)) item->setText("Show Log");
}

void App::bindLogWindow(wizard::qt::LogWindowHolder& log) {
    connect(&log, &wizard::qt::LogWindowHolder::created, this, &App::LogWindowCreated);
    connect(&log, &wizard::qt::LogWindowHolder::closed, this, &App::LogWindowClosed);
    // The holder goes with the main window, which may go before App.
    showLog = [holder = QPointer<wizard::qt::LogWindowHolder>(&log)] {
        if (holder) holder->window().show();
    };
    hideLog = [holder = QPointer<wizard::qt::LogWindowHolder>(&log)] {
        if (auto* window = holder ? holder->existing() : nullptr) window->hide();
    };
}

void App::SkillBrowserClosed() {
    if (QAction* item = this->item(MenuItem::ShowSkills)) item->setText("Show Skills");
}

bool App::ShowSkillsMenuItem_Action() {
    QAction* item = this->item(MenuItem::ShowSkills);
    if (!item) return true;
    if (captionIs(item, "Show Skills")) {
        if (!skillBrowser_) {
            skillBrowser_ = new dialogs::SkillBrowser(session_, [this] { SkillBrowserClosed(); });
            // First over the main window; after that where the user puts it.
            ui::placeOver(skillBrowser_, mainWindow_);
        }
        bringToFront(skillBrowser_);
        item->setText("Hide Skills");
    } else if (captionIs(item, "Hide Skills")) {
        if (skillBrowser_) skillBrowser_->hide();
        item->setText("Show Skills");
    }
    return true;
}

}  // namespace zv::app
