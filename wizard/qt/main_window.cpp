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
#include "store/session.hpp"
#include "ui/app_settings.hpp"
#include "ui/window_fit.hpp"
#include "ui/window_keys.hpp"
#include "wizard/qt/page_panel.hpp"

namespace zv::wizard::qt {

namespace {
// Where the main window stood when it last closed.
const char* const kGeometryKey = "windows/mainGeometry";
}  // namespace

MainWindow::MainWindow(CharacterDocument& document, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::WindowMinimizeButtonHint),
      document_(document),
      log_(this),
      choices_(std::make_unique<QtChoices>(document, this)),
      previousPorts_(document.session().ports()) {
    setObjectName("Main");
    setWindowTitle("Zelvars");

    auto* content = new QWidget(this);
    content->setObjectName("Content");
    content->setFixedSize(600, 518);
    // Not resizable: the window is exactly its content plus the menu bar,
    // whenever a menu bar is added; on a screen too small for that, the
    // content scrolls in what there is room for.
    ui::scrollWhenTooLarge(this, content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildHeader(content);
    panel_ = new PagePanel(wizard(), content);
    // The panel shows every change first; whoever follows the document
    // after the window sees the page as it is.
    connect(&document_, &CharacterDocument::changed, panel_, &PagePanel::sync);
    connect(&document_, &CharacterDocument::titleChanged, this, &MainWindow::showTitle);
    connect(&document_, &CharacterDocument::modifiedChanged, this, &QWidget::setWindowModified);

    store::Session& session = wizard().session();
    session.ports().header = this;
    session.ports().log = &log_;
    session.ports().choices = choices_.get();
    // Return presses the page's Continue from any control of the page.
    new ui::ReturnKey(this);
}

MainWindow::~MainWindow() {
    store::Session& session = wizard().session();
    session.ports() = previousPorts_;
}

void MainWindow::showTitle(const QString& title) {
    QString shown = title;
    shown.replace("[*]", "[*][*]");  // a name that holds the marker shows it as typed
    setWindowTitle(shown + "[*] - Zelvars");
}

void MainWindow::rememberPlace() {
    remembersPlace_ = true;
    log_.setRemembersPlace(true);
    const QByteArray geometry = ui::appSettings().value(kGeometryKey).toByteArray();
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
    if (!document_.mayClose()) {
        event->ignore();
        return;
    }
    if (remembersPlace_) ui::appSettings().setValue(kGeometryKey, saveGeometry());
    // The store is left empty whenever the main window goes away.
    wizard().resetData();
    if (LogWindow* log = log_.existing()) log->hide();
    QMainWindow::closeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The Continue of the page showing is the default button; a held-down
        // Return must not run page after page unseen.
        QPushButton* button = panel_->continueButton(wizard().page());
        if (button && button->isVisibleTo(this) && button->isEnabled()) {
            if (panel_->continueMayTake(*event)) button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zv::wizard::qt
