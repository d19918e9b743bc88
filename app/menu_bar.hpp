// The program's one menu bar, MenuBar1: File, Edit, View and Help with their
// items, shortcuts and platform roles, each item and menu reachable by its
// typed name.
#pragma once

#include <QMenuBar>
#include <QPointer>

#include <array>

class QAction;
class QMenu;
class QWidget;

namespace zv::app {

// Every item of the table the bar is built from (separators aside).
enum class MenuItem {
    FileOpen,
    FileSave,
    ExportText,
    ExportJson,
    PageSetup,
    Print,
    Quit,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    CopyCharacter,
    RandomName,
    ShowLog,
    ShowSkills,
    About,
};
inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::About) + 1;

enum class Menu { File, Export, Edit, View, Help };
inline constexpr int kMenuCount = static_cast<int>(Menu::Help) + 1;

// The bar with its items held by what they are, so code that adds to a menu
// or binds an item names it in a way the compiler checks.
class AppMenuBar : public QMenuBar {
public:
    explicit AppMenuBar(QWidget* parent = nullptr) : QMenuBar(parent) {}

    QAction* item(MenuItem which) const { return items_[static_cast<size_t>(which)]; }
    QMenu* menu(Menu which) const { return menus_[static_cast<size_t>(which)]; }

private:
    friend AppMenuBar* MenuBar1(QWidget* parent);
    std::array<QAction*, kMenuItemCount> items_{};
    std::array<QMenu*, kMenuCount> menus_{};
};

// Builds the whole menu tree and makes it the application's menu bar (the one
// ShowLogMenuItem() and ShowSkillsMenuItem() answer from). Edit and Quit are
// wired here; the seven commands of App are bound by
// App::ApplicationAddMenuHandlers. Without a parent the bar is the global one
// on the Mac; elsewhere the main window adopts it.
AppMenuBar* MenuBar1(QWidget* parent = nullptr);

// The application's menu bar; null before MenuBar1 or once it is gone.
AppMenuBar* applicationMenuBar();

}  // namespace zv::app

// The two items whose captions change at run time; null without a menu bar.
QAction* ShowLogMenuItem();
QAction* ShowSkillsMenuItem();
