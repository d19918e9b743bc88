// The Qt tests' entry point: one application object on the offscreen
// platform (unless told otherwise) for every test, with data and settings
// folders of its own, so no test reads or writes the user's, and a user who
// never presses before a page is fully shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/press_guard.hpp"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zelvars");
    // The user's own settings (the folder last used) are never read or written.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // Each reading of the clock is an hour after the one before, so no press
    // in a test counts as the second click of a double-click; the tests of
    // that guard set a clock of their own.
    zv::ui::PressGuard::setClock([hours = qint64{0}]() mutable { return ++hours * 3600 * 1000; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
