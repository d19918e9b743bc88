// The Qt tests' entry point: one application object on the offscreen
// platform (unless told otherwise) for every test, with data and settings
// folders of its own, so no test reads or writes the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zelvars");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
