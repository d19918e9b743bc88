// The main window: start-up of the window, its ports, and the window events
// (open binds the databases, close wipes the character, Return presses the
// page's Continue).
#include "wizard/qt/main_window.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include "store/resource_files.hpp"
#include "ui/app_settings.hpp"
#include "ui/window_keys.hpp"
#include "wizard/qt/log_window.hpp"
#include "wizard/qt/page_panel.hpp"

namespace zv::qt {

namespace {
MainWindow* g_main = nullptr;
// Where the main window stood when it last closed.
const char* const kGeometryKey = "windows/mainGeometry";
}  // namespace

MainWindow* MainWindow::instance() { return g_main; }

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::WindowMinimizeButtonHint),
      choices_(std::make_unique<QtChoices>(this)),
      previousPorts_(ports()) {
    g_main = this;
    setObjectName("Main");
    setWindowTitle("Zelvars");

    auto* content = new QWidget(this);
    content->setObjectName("Content");
    content->setFixedSize(600, 518);
    setCentralWidget(content);
    // Not resizable: the window is exactly its content plus the menu bar,
    // whenever a menu bar is added.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildHeader(content);
    panel_ = new PagePanel(wizard_, content);
    wizard_.onChange = [this] {
        panel_->sync();
        if (afterChange) afterChange();
    };

    ports().header = this;
    ports().log = &LogWindow::port();
    ports().choices = choices_.get();
    LogWindow::setAnchor(this);
    setActiveWizard(&wizard_);
    // Return presses the page's Continue from any control of the page.
    new ReturnKey(this);
}

MainWindow::~MainWindow() {
    wizard_.onChange = nullptr;
    if (activeWizard() == &wizard_) setActiveWizard(nullptr);
    ports() = previousPorts_;
    if (g_main == this) g_main = nullptr;
}

void MainWindow::rememberPlace() {
    remembersPlace_ = true;
    LogWindow::setRemembersPlace(true);
    const QByteArray geometry = appSettings().value(kGeometryKey).toByteArray();
    // Qt keeps a restored window on a screen that is there now.
    if (!geometry.isEmpty()) restoreGeometry(geometry);
}

void MainWindow::showEvent(QShowEvent* event) {
    // The open event binds the two database files, once; start-up may have
    // bound them already.
    if (Module1::staticdbFile.empty() || Module1::chardbFile.empty()) Module1::BindDatabaseFiles();
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (confirmClose && !confirmClose()) {
        event->ignore();
        return;
    }
    if (remembersPlace_) appSettings().setValue(kGeometryKey, saveGeometry());
    // The store is left empty whenever the main window goes away.
    wizard_.resetData();
    if (LogWindow* log = LogWindow::existing()) log->hide();
    QMainWindow::closeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The Continue of the page showing is the default button; a held-down
        // Return must not run page after page unseen.
        QPushButton* button = panel_->continueButton(wizard_.page());
        if (button && button->isVisibleTo(this) && button->isEnabled()) {
            if (panel_->continueMayTake(*event)) button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zv::qt
