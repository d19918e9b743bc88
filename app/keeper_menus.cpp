// Open Recent fills itself each time it opens; a file that has gone is
// dropped from the list when chosen, with a message.
#include "app/keeper_menus.hpp"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "app/menu_bar.hpp"
#include "app/character_keeper.hpp"
#include "app/recent_files.hpp"
#include "app/roster_window.hpp"
#include "ui/window_place.hpp"

namespace zv::app {

namespace {

// Existence is checked when the item is chosen, not when the menu was filled, so a file removed
// while the menu stood open is still caught; a missing path is dropped from the list and the user
// is told.
void openRecent(CharacterKeeper& keeper, QWidget* window, const QString& path) {
    if (!QFileInfo::exists(path)) {
        forgetRecentFile(path);
        QMessageBox::warning(window, "Zelvars",
                             QString("The character file %1 is no longer there; it has been removed from Open "
                                     "Recent.")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    keeper.openFile(path);
}

void fillRecentMenu(QMenu* menu, CharacterKeeper& keeper, QWidget* window) {
    // Rebuilt from the stored list on each opening, so old items and their connections go first.
    menu->clear();
    const QStringList files = recentFiles();
    for (const QString& path : files) {
        QAction* item = menu->addAction(QFileInfo(path).completeBaseName());
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value and the keeper by reference, so the keeper must outlive
        // the window used as the connection's context.
        QObject::connect(item, &QAction::triggered, window,
                         [&keeper, window, path] { openRecent(keeper, window, path); });
    }
    // The separator appears only above real entries; Clear Menu always stays, but is greyed out
    // when the list is empty.
    if (!files.isEmpty()) menu->addSeparator();
    QAction* clear = menu->addAction("Clear Menu");
    clear->setObjectName("ClearRecentMenuItem");
    clear->setEnabled(!files.isEmpty());
    QObject::connect(clear, &QAction::triggered, window, [] { clearRecentFiles(); });
}

}  // namespace

KeeperMenus::KeeperMenus(AppMenuBar* bar, CharacterKeeper& keeper, QWidget* window)
    : QObject(window), keeper_(keeper), window_(window) {
    QMenu* file = bar->menu(Menu::File);
    QAction* open = bar->item(MenuItem::FileOpen);
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(open);
    // With the shown table, the item after Open Character… is the separator, so Open Recent and
    // then Roster… land between the two; if Open is missing or last, null makes both inserts
    // append at the end.
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;

    auto* recent = new QMenu("Open &Recent", file);
    recent->setObjectName("OpenRecentMenu");
    recent->menuAction()->setObjectName("OpenRecentMenu");
    file->insertMenu(before, recent);
    QObject::connect(recent, &QMenu::aboutToShow, recent,
                     [recent, &keeper, window] { fillRecentMenu(recent, keeper, window); });
    // Filled now as well, so the submenu has items before its first aboutToShow.
    fillRecentMenu(recent, keeper, window);

    auto* roster = new QAction("Roster…", file);
    roster->setObjectName("RosterMenuItem");
    roster->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // Ctrl+Shift+R then works whichever of the program's windows is in front.
    roster->setShortcutContext(Qt::ApplicationShortcut);
    file->insertAction(before, roster);
    connect(roster, &QAction::triggered, this, &KeeperMenus::showRoster);
}

RosterWindow* KeeperMenus::rosterWindow() const { return roster_; }

void KeeperMenus::showRoster() {
    // roster_ is a QPointer: a deleted Roster window reads as null here, and a new one is made.
    if (!roster_) {
        roster_ = new RosterWindow(keeper_, window_);
        // First over the main window; after that where the user puts it.
        ui::placeOver(roster_, window_);
    }
    // These calls bring the window to the front even when it is already open.
    roster_->show();
    roster_->raise();
    roster_->activateWindow();
}

}  // namespace zv::app
