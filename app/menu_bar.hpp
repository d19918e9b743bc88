// The program's one menu bar, MenuBar1: File, Edit, View and Help with their
// items, shortcuts and platform roles, and the accessors that find an item.
#pragma once

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace zv {

// Builds the whole menu tree and makes it the application's menu bar (the one
// the accessors search). Edit and Quit are wired here; the seven commands of
// App are bound by App::ApplicationAddMenuHandlers. Without a parent the bar
// is the global one on the Mac; elsewhere the main window adopts it.
QMenuBar* MenuBar1(QWidget* parent = nullptr);

// Any item of the application's menu bar by its name; null if there is none.
QAction* FindMenuItem(const QString& name);

}  // namespace zv

// The two items whose captions change at run time.
QAction* ShowLogMenuItem();
QAction* ShowSkillsMenuItem();
