// The yardstick for start-up: a bare Qt window of the main window's size,
// timed to its first paint the same way as the program.
#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include "app/first_paint_exit.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* content = new QWidget;
    content->setFixedSize(600, 518);  // the main window's page area
    window.setCentralWidget(content);
    zv::exitAfterFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}
