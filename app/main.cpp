// Zelvars: start-up.
#include <QApplication>
#include <QMainWindow>

#include "store/resource_files.hpp"
#include "store/store_file.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zelvars");
    Module1::BindDatabaseFiles();
    zv::createStoreIfMissing(Module1::chardbFile);
    QMainWindow window;
    window.setWindowTitle("Zelvars");
    window.setFixedSize(600, 518);
    window.show();
    return app.exec();
}
