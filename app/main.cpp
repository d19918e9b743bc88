// Zelvars: start-up. One copy per character store; the store is checked
// before anything uses it; then the menu bar, its handlers and the main window.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QStandardPaths>

#include "app/app.hpp"
#include "app/character_keeper.hpp"
#include "app/desktop_open.hpp"
#include "app/failure_message.hpp"
#include "app/file_commands.hpp"
#include "app/first_paint_exit.hpp"
#include "app/help_window.hpp"
#include "app/keeper_menus.hpp"
#include "app/menu_bar.hpp"
#include "app/share_commands.hpp"
#include "app/single_instance.hpp"
#include "dialogs/weapon_dialog.hpp"
#include "print/qt/printing_loader.hpp"
#include "rules/rules_validation.hpp"
#include "core/plain_ports.hpp"
#include "core/version.hpp"
#include "store/resource_files.hpp"
#include "store/session.hpp"
#include "store/store_health.hpp"
#include "store/store_location.hpp"
#include "ui/app_settings.hpp"
#include "ui/fit_memory.hpp"
#include "wizard/qt/character_document.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/odds_view.hpp"
#include "wizard/qt/table_dice_mode.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Asks until the store is free or the user gives up; true when it may be used.
bool waitForStore(zv::store::StoreHealth& health) {
    while (!health && health.detail() == zv::store::StoreFault::InUse) {
        QMessageBox box(QMessageBox::Warning, "Zelvars", QString::fromStdString(zv::store::describe(health)),
                        QMessageBox::Retry | QMessageBox::Close);
        box.button(QMessageBox::Close)->setText("Quit");
        box.setDefaultButton(QMessageBox::Retry);
        box.setEscapeButton(QMessageBox::Close);
        if (box.exec() != QMessageBox::Retry) return false;
        health = zv::store::prepareStore(Module1::chardbFile);
    }
    return true;
}

// A copy that holds the lock but does not answer: tell the user, and let
// them start anyway (it may have hung for good).
bool startAnyway(const zv::app::SingleInstance& instance) {
    const qint64 pid = instance.ownerPid();
    QMessageBox box(QMessageBox::Warning, "Zelvars",
                    QString("Zelvars is already running%1, but it did not answer.\n\n"
                            "Switch to its window, or quit it and start Zelvars again. "
                            "If it has stopped responding, you can start anyway.")
                        .arg(pid > 0 ? QString(" (process %1)").arg(pid) : QString()),
                    QMessageBox::NoButton);
    QPushButton* anyway = box.addButton("Start Anyway", QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton("Quit", QMessageBox::RejectRole);
    box.setDefaultButton(quit);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == anyway;
}

// What is wrong with the rules file, or empty text. A rules file that is
// there but cannot be played by says why at once, rather than through a
// failed lookup in the middle of a career.
std::string rulesProblem() {
    std::string problem = Module1::RulesDatabaseProblem(Module1::staticdbFile);
    if (problem.empty())
        if (const zv::Status usable = zv::rules::checkRulesFile(Module1::staticdbFile); !usable)
            problem = "The rules database cannot be used:\n" + Module1::staticdbFile + "\n\n" + usable.error() +
                      ".\n\nCharacters cannot be generated until it is put right; installing Zelvars again "
                      "puts the shipped one back.";
    return problem;
}

std::string joinProblems(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return first + second;
    return first + "\n\n" + second;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so they need no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zelvars %s\n", zv::kVersion);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "usage: zelvars [FILE.vcr3...]\n"
            "Opens the character files given, or starts a new character.\n"
            "  --version  show the program's version\n"
            "  --help     show this text\n");
        return 0;
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Zelvars");
    QApplication::setApplicationVersion(zv::kVersion);
    zv::ui::adoptStraySettings();

    // Character files given on the command line: how a Linux desktop asks a
    // program to open a document. The names are kept as the file system's
    // bytes (QApplication has removed its own options from argv by now): a
    // name in another encoding than the user's would not survive a decode.
    QList<QByteArray> files;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') files << QByteArray(argv[i]);

    Module1::BindDatabaseFiles();
    // Installed for all users, the resource folder is not the user's to
    // write: the character store then lives in the user's own data folder,
    // which needs HOME (root with HOME unset would otherwise use "/").
    const std::string userFolder = zv::store::userDataFolder(getenv("HOME"), getenv("XDG_DATA_HOME"));
    if (userFolder.empty() && zv::store::storeNeedsUserFolder(Module1::chardbFile)) {
        const QString text =
            "HOME is not set, so Zelvars cannot tell where to keep your character store "
            "(the installed one is not yours to write).\n\nSet HOME and start Zelvars again.";
        fprintf(stderr, "zelvars: %s\n", qPrintable(text.simplified()));
        QMessageBox::critical(nullptr, "Zelvars", text);
        return 1;
    }
    Module1::chardbFile = zv::store::storeLocation(Module1::chardbFile, userFolder);
    const QString storePath = QFile::decodeName(QByteArray::fromStdString(Module1::chardbFile));

    // A second copy must not touch the store: it hands its files to the first.
    zv::app::SingleInstance instance(storePath);
    switch (instance.claim(files)) {
        case zv::app::SingleInstance::Role::First: break;
        case zv::app::SingleInstance::Role::Handed: return 0;
        case zv::app::SingleInstance::Role::Blocked:
            if (!startAnyway(instance)) return 1;
            instance.takeOver();
            break;
    }

    zv::store::StoreHealth health = zv::store::prepareStore(Module1::chardbFile);
    if (!waitForStore(health)) return 1;
    const std::string storeMessage = zv::store::describe(health);

    // The window's session: the store file just checked and the rules file,
    // with its own dice and ports. Everything below is given it and goes
    // before it.
    zv::store::Session session(Module1::chardbFile, Module1::staticdbFile);
    zv::app::App app(session);
    zv::app::AppMenuBar* bar = zv::app::MenuBar1();
    app.ApplicationAddMenuHandlers(bar);

    // Type sizes fitted in earlier runs: the header and the first page are not
    // measured again before the first paint. Kept once the window is up, and
    // at the end with what later pages added.
    zv::ui::FitMemory fitMemory(zv::ui::FitMemory::defaultFile());

    // The character on screen: the window and everything that follows the
    // character are built with it, and go before it.
    zv::wizard::qt::CharacterDocument document(session);
    zv::wizard::qt::MainWindow window(document);
    zv::app::FailureMessage failureMessage(&window);
    session.ports().failures = &failureMessage;
#ifndef Q_OS_MACOS
    window.setMenuBar(bar);
#endif
    app.bindLogWindow(window.log());
    app.setMainWindow(&window);
    // Nothing on screen is lost: the save question, the roster, the resume
    // record after a crash. Built before the odds view, it hears of each
    // change first: the odds are worked out once the change is kept.
    zv::app::CharacterKeeper keeper(document, window);
    new zv::wizard::qt::OddsView(document, window, bar->menu(zv::app::Menu::View));  // the window's child
    auto* tableDice = new zv::wizard::qt::TableDiceMode(window, bar);                // the window's child
    new zv::app::KeeperMenus(bar, keeper, &window);                                  // the window's child
    new zv::app::HelpMenu(bar, &window);                                             // the window's child
    app.openCharacter = [&keeper] { keeper.openFromDialog(); };
    app.saveCharacter = [&keeper] { keeper.save(); };
    // The desktop's log-out asks too, and Cancel stops it where it can.
    QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &window, [&keeper](QSessionManager& manager) {
        if (!keeper.isUnsaved() || !manager.allowsInteraction()) return;
        const bool goOn = keeper.confirmDiscard();
        manager.release();
        if (!goOn) manager.cancel();
    });
    app.printForm = [&window, &session] { zv::print::qt::printRecordFormFromModule(session, &window); };
    app.pageSetup = [&window] { zv::print::qt::pageSetupFromModule(&window); };
    zv::app::bindShareCommands(bar, &window, session);
    window.choices().weaponPicker = [&window, &session](zv::WeaponKind kind, const std::vector<std::string>& weapons) {
        return zv::dialogs::runWeaponDialog(session, &window, kind, weapons);
    };
    qapp.installEventFilter(new zv::app::DesktopOpen(keeper, &window));
    QObject::connect(&instance, &zv::app::SingleInstance::requested, &window,
                     [&window, &keeper](const QList<QByteArray>& requested) {
                         window.showNormal();
                         window.raise();
                         window.activateWindow();
                         for (const QByteArray& file : requested) keeper.openNativeWhenFree(file);
                     });

    zv::app::exitAfterFirstPaintIfAsked(&window);
    window.rememberPlace();
    window.show();
    zv::app::runAfterFirstPaint(&window, [&window, &keeper, tableDice, files, storeMessage] {
        // The rules file is read through once the window is up: its message
        // shows after the first paint anyway, and the window does not wait.
        if (const std::string message = joinProblems(storeMessage, rulesProblem()); !message.empty())
            QMessageBox::warning(&window, "Zelvars", QString::fromStdString(message));
        // A dice entry cut short comes back with its character.
        tableDice->resumeEntry(keeper.resumeAtStart());
        for (const QByteArray& file : files) keeper.openNativeWhenFree(file);
    });
    zv::app::runAfterFirstPaint(&window, [&fitMemory] { fitMemory.save(); });
    const int status = qapp.exec();
    fitMemory.save();
    session.ports().failures = &session.plain().failures;
    return status;
}
