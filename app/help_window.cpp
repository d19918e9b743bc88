// The guide window: a QTextBrowser over the shipped HTML guide, a find field
// under it, and the link from each page of the wizard to its section.
#include "app/help_window.hpp"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "app/menu_bar.hpp"
#include "store/resource_files.hpp"
#include "ui/window_place.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"

namespace zv::app {

// The guide lies under the resource folder, with index.html as its entry page.
QString guideFile() { return QString::fromStdString(Module1::GetResourceFolder()) + "/guide/index.html"; }

// Each wizard page maps to an anchor in the guide. A value outside the switch yields an empty
// anchor, which showSection() treats as the top of the guide.
QString guideSection(wizard::Page page) {
    switch (page) {
        case wizard::Page::College: return "page-college";
        case wizard::Page::OfficeHonors: return "page-office-honors";
        case wizard::Page::DutyDM: return "page-duty-option";
        case wizard::Page::AutoDuty: return "page-duty";
        case wizard::Page::Transfer: return "page-transfer";
        case wizard::Page::Events: return "page-events";
        case wizard::Page::Final: return "page-final";
        case wizard::Page::Skill: return "page-skill";
        case wizard::Page::Reenlist: return "page-reenlist";
        case wizard::Page::Muster: return "page-muster";
        case wizard::Page::OfficeReassign: return "page-office-reassign";
        case wizard::Page::OfficeConfirm: return "page-office-confirm";
    }
    return {};
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle("Zelvars Help");
    // Closing the window destroys it and its browser along with the text found so far.
    setAttribute(Qt::WA_DeleteOnClose);
    // Like the About box, it does not keep the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 640);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // External links open in the system browser. Links inside the guide stay in this browser.
    browser_->setOpenExternalLinks(true);
    find_ = new QLineEdit(this);
    find_->setObjectName("HelpFindField");
    find_->setPlaceholderText("Find in the guide");
    find_->setClearButtonEnabled(true);
    findStatus_ = new QLabel(this);
    findStatus_->setObjectName("HelpFindStatus");

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel("Find:", this));
    findRow->addWidget(find_, 1);
    findRow->addWidget(findStatus_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(findRow);

    // Return finds the next place, Shift+Return the one before; a new text
    // is looked for from the top.
    connect(find_, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only for the user's own typing, and each new text is searched from the
        // top, not from the last match.
        browser_->moveCursor(QTextCursor::Start);
        if (!find_->text().isEmpty())
            findNext(false);
        else
            findStatus_->clear();
    });
    // The filter catches Return in the find field; see eventFilter().
    find_->installEventFilter(this);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
    auto* again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, [this] { findNext(false); });
    auto* back = new QShortcut(QKeySequence::FindPrevious, this);
    connect(back, &QShortcut::activated, this, [this] { findNext(true); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    const QString file = guideFile();
    if (QFileInfo(file).isReadable()) {
        // The search path lets the guide's relative images and links resolve next to index.html.
        browser_->setSearchPaths({QFileInfo(file).absolutePath()});
        browser_->setSource(QUrl::fromLocalFile(file));
    } else {
        // Without a readable guide the browser shows where the guide was expected, and finding
        // still works on that text.
        browser_->setPlainText("The guide is missing:\n" + file + "\n\nInstalling Zelvars again puts it back.");
    }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == find_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            findNext(key->modifiers().testFlag(Qt::ShiftModifier));
            // Consuming Return keeps it from reaching anything else that would act on that key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showSection(const QString& anchor) {
    section_ = anchor;
    if (anchor.isEmpty())
        browser_->moveCursor(QTextCursor::Start);
    else
        browser_->scrollToAnchor(anchor);
}

bool HelpWindow::findNext(bool backward) {
    const QString text = find_->text();
    if (text.isEmpty()) return false;
    // An empty flag set searches forward from the cursor.
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = browser_->find(text, flags);
    if (!found) {
        // Round the end once, as a find in any editor does.
        browser_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
        // A second miss after moving to the other end means the text is not in the guide at all.
        found = browser_->find(text, flags);
    }
    // The status clears on a match, so "Not found" only describes the latest search.
    findStatus_->setText(found ? QString() : QStringLiteral("Not found"));
    return found;
}

HelpWindow* HelpMenu::open() {
    if (!help_) {
        // With no parent the guide is a separate top-level window, not owned by the main window.
        help_ = new HelpWindow();
        // First over the main window; after that where the user puts it.
        ui::placeOver(help_, window_);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
    // The section follows the page only while the page panel is visible; otherwise the guide opens
    // at its top.
    const bool onPage = window_ && window_->pagePanel().isVisible();
    // The panel's current index is cast to wizard::Page, so the panel's pages must stay in the
    // same order as the enum.
    help_->showSection(onPage ? guideSection(static_cast<wizard::Page>(window_->pagePanel().currentIndex()))
                              : QString());
    return help_;
}

HelpMenu::HelpMenu(AppMenuBar* bar, wizard::qt::MainWindow* window) : QObject(window), window_(window) {
    QMenu* menu = bar->menu(Menu::Help);
    auto* item = new QAction("Zelvars &Help", menu);
    item->setObjectName("HelpGuideMenuItem");
    item->setShortcut(QKeySequence::HelpContents);
    // F1 works whichever of our windows is in front.
    item->setShortcutContext(Qt::ApplicationShortcut);
    // NoRole stops Qt on macOS from moving the item into the application menu by guessing from its
    // text.
    item->setMenuRole(QAction::NoRole);
    const QList<QAction*> items = menu->actions();
    // The item goes before the menu's first existing entry so it heads the Help menu; in an empty
    // menu it is simply appended.
    menu->insertAction(items.isEmpty() ? nullptr : items.first(), item);
    connect(item, &QAction::triggered, this, &HelpMenu::open);
}

}  // namespace zv::app
