// Builds MenuBar1 from one table, so the order of menus and items, their
// captions and their shortcuts can be read in one place.
#include "app/menu_bar.hpp"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <vector>

#include "app/edit_commands.hpp"

namespace zv {

namespace {

QPointer<QMenuBar>& theMenuBar() {
    static QPointer<QMenuBar> bar;
    return bar;
}

struct MenuRow {
    const char* name;
    const char* caption;  // "-" makes a separator
    QKeyCombination key;  // QKeyCombination() for none
    QAction::MenuRole role = QAction::NoRole;
    // The caption of the submenu the item goes into; rows that share one
    // caption share the submenu, made where its first row stands.
    const char* submenu = nullptr;
};

struct MenuEntry {
    const char* name;
    const char* caption;
    std::vector<MenuRow> items;
};

constexpr QKeyCombination none{};
constexpr QKeyCombination ctrl(Qt::Key key) { return Qt::CTRL | key; }

// Ctrl is the Command key on the Mac.
const MenuEntry kMenus[] = {
    {"FileMenu",
     "&File",
     {{"FileOpenMenuItem", "Open Character…", ctrl(Qt::Key_O)},
      {"UntitledSeparator", "-", none},
      {"FileSaveMenuItem", "Save Character…", ctrl(Qt::Key_S)},
      {"FileExportTextMenuItem", "&Text…", none, QAction::NoRole, "&Export"},
      {"FileExportJsonMenuItem", "&JSON…", none, QAction::NoRole, "&Export"},
      {"UntitledSeparator0", "-", none},
      {"FilePageSetupMenuItem", "Page &Setup…", Qt::CTRL | Qt::SHIFT | Qt::Key_P},
      {"FilePrintMenuItem", "Print VAS Form 2…", ctrl(Qt::Key_P)},
      {"FileQuit", "&Quit", ctrl(Qt::Key_Q), QAction::QuitRole}}},
    {"EditMenu",
     "&Edit",
     {{"EditUndo", "&Undo", ctrl(Qt::Key_Z)},
      {"UntitledMenu1", "-", none},
      {"EditCut", "Cu&t", ctrl(Qt::Key_X)},
      {"EditCopy", "&Copy", ctrl(Qt::Key_C)},
      {"EditPaste", "&Paste", ctrl(Qt::Key_V)},
      {"EditClear", "&Delete", none},
      {"UntitledMenu0", "-", none},
      {"EditSelectAll", "Select &All", ctrl(Qt::Key_A)},
      {"UntitledMenu2", "-", none},
      {"EditCopyCharacterMenuItem", "Copy Character as Te&xt", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
      {"EditRandomNameMenuItem", "Random &Name", Qt::CTRL | Qt::SHIFT | Qt::Key_N}}},
    {"ViewMenu",
     "View",
     {{"ShowLogMenuItem", "Show Log", none},  //
      {"ShowSkillsMenuItem", "Show Skills", none}}},
    {"HelpMenu",
     "&Help",
     {{"AboutMenuItem", "About Zelvars", none, QAction::AboutRole},  //
      {"AboutSeparator", "-", none}}},
};

const struct {
    const char* name;
    EditCommand command;
} kEditItems[] = {
    {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},      {"EditCopy", EditCommand::Copy},
    {"EditPaste", EditCommand::Paste}, {"EditClear", EditCommand::Delete}, {"EditSelectAll", EditCommand::SelectAll},
};

void quitProgram() {
    // The main window first: it may ask to save the character, and Cancel
    // (or a save that did not happen) stops the quit.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "Main" && window->isVisible() && !window->close()) return;
    // Closing the windows first lets the main window wipe the character
    // store on its way out, as it does when it is closed by hand.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace

QMenuBar* MenuBar1(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName("MenuBar1");
    for (const MenuEntry& entry : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(entry.caption));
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
                }
            }
            QAction* item =
                qstrcmp(row.caption, "-") == 0 ? into->addSeparator() : into->addAction(QString::fromUtf8(row.caption));
            item->setObjectName(row.name);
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
        QAction* item = bar->findChild<QAction*>(edit.name);
        QObject::connect(item, &QAction::triggered, item, [command = edit.command] { RunEditCommand(command); });
    }
    QAction* quit = bar->findChild<QAction*>("FileQuit");
    QObject::connect(quit, &QAction::triggered, quit, &quitProgram, Qt::QueuedConnection);
    theMenuBar() = bar;
    return bar;
}

QAction* FindMenuItem(const QString& name) {
    QMenuBar* bar = theMenuBar();
    return bar ? bar->findChild<QAction*>(name) : nullptr;
}

}  // namespace zv

QAction* ShowLogMenuItem() { return zv::FindMenuItem("ShowLogMenuItem"); }
QAction* ShowSkillsMenuItem() { return zv::FindMenuItem("ShowSkillsMenuItem"); }
