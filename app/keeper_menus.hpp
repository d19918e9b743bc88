// The File menu's items for kept characters: Open Recent (with Clear Menu)
// and Roster….
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zv::app {

class AppMenuBar;
class CharacterKeeper;
class RosterWindow;

// The two items, bound to the keeper, and the Roster window they show: made
// on first use, it belongs to the keeper's window, as do the items' holder.
class KeeperMenus : public QObject {
    Q_OBJECT
public:
    // Adds the items below Open Character… in `bar`.
    KeeperMenus(AppMenuBar* bar, CharacterKeeper& keeper, QWidget* window);

    // The Roster window once shown, else null.
    RosterWindow* rosterWindow() const;

private:
    void showRoster();

    CharacterKeeper& keeper_;
    QWidget* window_;
    QPointer<RosterWindow> roster_;
};

}  // namespace zv::app
