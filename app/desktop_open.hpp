// Requests from the desktop to open a character file: on macOS the file-open
// event; elsewhere a path on the command line (see main.cpp).
#pragma once

#include <QObject>

namespace zv::app {

class CharacterKeeper;

class DesktopOpen : public QObject {
    Q_OBJECT
public:
    // The keeper opens each file, asking first about an unsaved character.
    DesktopOpen(CharacterKeeper& keeper, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CharacterKeeper& keeper_;
};

}  // namespace zv::app
