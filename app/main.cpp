// Zelvars: start-up. One copy per character store; the store is checked
// before anything uses it; then the menu bar, its handlers and the main window.
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include "app/app.hpp"
#include "app/desktop_open.hpp"
#include "app/failure_message.hpp"
#include "app/file_commands.hpp"
#include "app/first_paint_exit.hpp"
#include "app/menu_bar.hpp"
#include "app/single_instance.hpp"
#include "dialogs/weapon_dialog.hpp"
#include "print/qt/print_actions.hpp"
#include "store/plain_ports.hpp"
#include "store/resource_files.hpp"
#include "store/store_health.hpp"
#include "store/store_location.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/odds_view.hpp"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Zelvars");
    QApplication::setApplicationVersion(QString("%1.%2").arg(ZELVARS_VERSION_MAJOR).arg(ZELVARS_VERSION_MINOR));

    // Character files given on the command line: how a Linux desktop asks a
    // program to open a document.
    QStringList files = QApplication::arguments().mid(1);
    files.removeIf([](const QString& arg) { return arg.startsWith('-'); });

    Module1::BindDatabaseFiles();
    // Installed for all users, the resource folder is not the user's to
    // write: the character store then lives in the user's own data folder.
    Module1::chardbFile = zv::storeLocation(
        Module1::chardbFile,
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).toStdString());
    const QString storePath = QString::fromStdString(Module1::chardbFile);

    // A second copy must not touch the store: it hands its files to the first.
    zv::SingleInstance instance(storePath);
    switch (instance.claim(files)) {
    case zv::SingleInstance::Role::First:
        break;
    case zv::SingleInstance::Role::Handed:
        return 0;
    case zv::SingleInstance::Role::Blocked:
        QMessageBox::information(nullptr, "Zelvars",
                                 "Zelvars is already running, but it did not answer.\n\n"
                                 "Switch to its window, or quit it and start Zelvars again.");
        return 1;
    }

    const std::string storeMessage = zv::describe(zv::prepareStore(Module1::chardbFile));

    zv::App app;
    QMenuBar* bar = zv::MenuBar1();
    app._ApplicationAddMenuHandlers(bar);

    zv::qt::MainWindow window;
    zv::FailureMessage failureMessage;
    zv::ports().failures = &failureMessage;
#ifndef Q_OS_MACOS
    window.setMenuBar(bar);
#endif
    app.bindLogWindow();
    new zv::qt::OddsView(window, bar);  // the window's child
    app.openCharacter = [&window] { zv::openCharacterFromDialog(&window); };
    app.saveCharacter = [&window] { zv::saveCharacterFromDialog(&window); };
    app.printForm = [&window] { zv::print::printRecordForm(&window); };
    app.pageSetup = [] { zv::print::pageSetup(); };
    window.choices().weaponPicker = [&window](zv::WeaponKind kind, const std::vector<std::string>& weapons) {
        return zv::runWeaponDialog(&window, kind, weapons);
    };
    qapp.installEventFilter(new zv::DesktopOpen(&window));
    QObject::connect(&instance, &zv::SingleInstance::requested, &window, [&window](const QStringList& requested) {
        window.showNormal();
        window.raise();
        window.activateWindow();
        for (const QString& file : requested) zv::openCharacterFileWhenFree(&window, file);
    });

    zv::exitAfterFirstPaintIfAsked(&window);
    window.show();
    QTimer::singleShot(0, &window, [&window, files, storeMessage] {
        if (!storeMessage.empty()) QMessageBox::warning(&window, "Zelvars", QString::fromStdString(storeMessage));
        for (const QString& file : files) zv::openCharacterFileWhenFree(&window, file);
    });
    const int status = qapp.exec();
    zv::ports().failures = &zv::plainFailures();
    return status;
}
