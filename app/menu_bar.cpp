// Builds MenuBar1 from one table, so the order of menus and items, their
// captions and their shortcuts can be read in one place.
#include "app/menu_bar.hpp"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <optional>
#include <vector>

#include "app/edit_commands.hpp"
#include "wizard/qt/main_window.hpp"

namespace zv::app {

namespace {

QPointer<AppMenuBar>& theMenuBar() {
    static QPointer<AppMenuBar> bar;
    return bar;
}

constexpr std::nullopt_t kSeparator = std::nullopt;

struct MenuRow {
    std::optional<MenuItem> item;  // none for a separator
    const char* name;
    const char* caption;  // "-" makes a separator
    QKeyCombination key;  // QKeyCombination() for none
    QAction::MenuRole role = QAction::NoRole;
    // The caption of the submenu the item goes into; rows that share one
    // caption share the submenu, made where its first row stands.
    const char* submenu = nullptr;
};

struct MenuEntry {
    Menu menu;
    const char* name;
    const char* caption;
    std::vector<MenuRow> items;
};

constexpr QKeyCombination none{};
constexpr QKeyCombination ctrl(Qt::Key key) { return Qt::CTRL | key; }

// Ctrl is the Command key on the Mac.
const MenuEntry kMenus[] = {
    {Menu::File,
     "FileMenu",
     "&File",
     {{MenuItem::FileOpen, "FileOpenMenuItem", "Open Character…", ctrl(Qt::Key_O)},
      {kSeparator, "UntitledSeparator", "-", none},
      {MenuItem::FileSave, "FileSaveMenuItem", "Save Character…", ctrl(Qt::Key_S)},
      {MenuItem::ExportText, "FileExportTextMenuItem", "&Text…", none, QAction::NoRole, "&Export"},
      {MenuItem::ExportJson, "FileExportJsonMenuItem", "&JSON…", none, QAction::NoRole, "&Export"},
      {kSeparator, "UntitledSeparator0", "-", none},
      {MenuItem::PageSetup, "FilePageSetupMenuItem", "Page &Setup…", Qt::CTRL | Qt::SHIFT | Qt::Key_P},
      {MenuItem::Print, "FilePrintMenuItem", "Print VAS Form 2…", ctrl(Qt::Key_P)},
      {MenuItem::Quit, "FileQuit", "&Quit", ctrl(Qt::Key_Q), QAction::QuitRole}}},
    {Menu::Edit,
     "EditMenu",
     "&Edit",
     {{MenuItem::Undo, "EditUndo", "&Undo", ctrl(Qt::Key_Z)},
      {kSeparator, "UntitledMenu1", "-", none},
      {MenuItem::Cut, "EditCut", "Cu&t", ctrl(Qt::Key_X)},
      {MenuItem::Copy, "EditCopy", "&Copy", ctrl(Qt::Key_C)},
      {MenuItem::Paste, "EditPaste", "&Paste", ctrl(Qt::Key_V)},
      {MenuItem::Delete, "EditClear", "&Delete", none},
      {kSeparator, "UntitledMenu0", "-", none},
      {MenuItem::SelectAll, "EditSelectAll", "Select &All", ctrl(Qt::Key_A)},
      {kSeparator, "UntitledMenu2", "-", none},
      {MenuItem::CopyCharacter, "EditCopyCharacterMenuItem", "Copy Character as Te&xt",
       Qt::CTRL | Qt::SHIFT | Qt::Key_C},
      {MenuItem::RandomName, "EditRandomNameMenuItem", "Random &Name", Qt::CTRL | Qt::SHIFT | Qt::Key_N}}},
    {Menu::View,
     "ViewMenu",
     "View",
     {{MenuItem::ShowLog, "ShowLogMenuItem", "Show Log", none},  //
      {MenuItem::ShowSkills, "ShowSkillsMenuItem", "Show Skills", none}}},
    {Menu::Help,
     "HelpMenu",
     "&Help",
     {{MenuItem::About, "AboutMenuItem", "About Zelvars", none, QAction::AboutRole},  //
      {kSeparator, "AboutSeparator", "-", none}}},
};

const struct {
    MenuItem item;
    EditCommand command;
} kEditItems[] = {
    {MenuItem::Undo, EditCommand::Undo},     {MenuItem::Cut, EditCommand::Cut},
    {MenuItem::Copy, EditCommand::Copy},     {MenuItem::Paste, EditCommand::Paste},
    {MenuItem::Delete, EditCommand::Delete}, {MenuItem::SelectAll, EditCommand::SelectAll},
};

void quitProgram() {
    // The main window first: it may ask to save the character, and Cancel
    // (or a save that did not happen) stops the quit.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<wizard::qt::MainWindow*>(window) && window->isVisible() && !window->close()) return;
    // Closing the windows first lets the main window wipe the character
    // store on its way out, as it does when it is closed by hand.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace

AppMenuBar* MenuBar1(QWidget* parent) {
    auto* bar = new AppMenuBar(parent);
    bar->setObjectName("MenuBar1");
    for (const MenuEntry& entry : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(entry.caption));
        bar->menus_[static_cast<size_t>(entry.menu)] = menu;
        menu->setObjectName(entry.name);
        menu->menuAction()->setObjectName(entry.name);
        for (const MenuRow& row : entry.items) {
            QMenu* into = menu;
            if (row.submenu) {
                const QString caption = QString::fromUtf8(row.submenu);
                into = nullptr;
                for (QAction* held : menu->actions())
                    if (held->menu() && held->text() == caption) into = held->menu();
                if (!into) {
                    into = menu->addMenu(caption);
                    // "&Export" in the File menu is FileExportMenu.
                    const QString name = QString(entry.name).chopped(4) + QString(caption).remove('&') + "Menu";
                    into->setObjectName(name);
                    into->menuAction()->setObjectName(name);
                    into->menuAction()->setMenuRole(QAction::NoRole);
                    // The table's one submenu.
                    bar->menus_[static_cast<size_t>(Menu::Export)] = into;
                }
            }
            QAction* item =
                qstrcmp(row.caption, "-") == 0 ? into->addSeparator() : into->addAction(QString::fromUtf8(row.caption));
            item->setObjectName(row.name);
            if (row.item) bar->items_[static_cast<size_t>(*row.item)] = item;
            // No guessing by caption: "Page Setup…" must not become the
            // Mac's Preferences item.
            item->setMenuRole(row.role);
            if (row.key != none) {
                item->setShortcut(QKeySequence(row.key));
                // The commands work whichever of our windows is in front.
                item->setShortcutContext(Qt::ApplicationShortcut);
            }
        }
    }
    for (const auto& edit : kEditItems) {
        QAction* item = bar->item(edit.item);
        QObject::connect(item, &QAction::triggered, item, [command = edit.command] { RunEditCommand(command); });
    }
    QAction* quit = bar->item(MenuItem::Quit);
    QObject::connect(quit, &QAction::triggered, quit, &quitProgram, Qt::QueuedConnection);
    theMenuBar() = bar;
    return bar;
}

AppMenuBar* applicationMenuBar() { return theMenuBar(); }

}  // namespace zv::app

namespace {

QAction* applicationItem(zv::app::MenuItem which) {
    const zv::app::AppMenuBar* bar = zv::app::applicationMenuBar();
    return bar ? bar->item(which) : nullptr;
}

}  // namespace

QAction* ShowLogMenuItem() { return applicationItem(zv::app::MenuItem::ShowLog); }
QAction* ShowSkillsMenuItem() { return applicationItem(zv::app::MenuItem::ShowSkills); }
