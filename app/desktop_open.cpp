// Passes the desktop's file-open event to the character keeper.
#include "app/desktop_open.hpp"

#include <QFileOpenEvent>

#include "app/character_keeper.hpp"

namespace zv::app {

DesktopOpen::DesktopOpen(CharacterKeeper& keeper, QObject* parent) : QObject(parent), keeper_(keeper) {}

bool DesktopOpen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        keeper_.openWhenFree(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv::app
