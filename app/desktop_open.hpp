// Requests from the desktop to open a character file: on macOS the file-open
// event; elsewhere a path on the command line (see main.cpp).
#pragma once

#include <QObject>

namespace zv {

class DesktopOpen : public QObject {
    Q_OBJECT
public:
    explicit DesktopOpen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace zv
