// Passes the desktop's file-open event to the character file reader.
#include "app/desktop_open.hpp"

#include <QFileOpenEvent>
#include <QWidget>

#include "app/file_commands.hpp"

namespace zv {

DesktopOpen::DesktopOpen(QWidget* window) : QObject(window), window_(window) {}

bool DesktopOpen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        openCharacterFileWhenFree(window_, static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zv
