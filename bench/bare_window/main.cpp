// The yardstick for start-up: a bare Qt main window of the main window's
// size with a menu bar of the same four menus (empty), timed to its first
// paint the same way as the program.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include "app/first_paint_exit.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* caption : {"&File", "&Edit", "View", "&Help"}) window.menuBar()->addMenu(caption);
    auto* content = new QWidget;
    content->setFixedSize(600, 518);  // the main window's page area
    window.setCentralWidget(content);
    zv::app::exitAfterFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}
