// The File menu's items for kept characters: Open Recent (with Clear Menu)
// and Roster….
#pragma once

#include <QPointer>

class QWidget;

namespace zv {

class AppMenuBar;
class CharacterKeeper;
class RosterWindow;

// Adds the items below Open Character… and binds them to the keeper. The
// Roster window is made on first use and belongs to the keeper's window.
void addKeeperMenuItems(AppMenuBar* bar, CharacterKeeper& keeper, QWidget* window);

// The Roster window once shown, else null.
RosterWindow* rosterWindow();

}  // namespace zv
