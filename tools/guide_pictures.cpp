// zelvars-guide-pictures OUT_DIR: the user guide's pictures, taken from the
// program's own main window. It plays careers on a scratch copy of the
// character store with seeded dice and a seeded player, and saves each page
// that waits for the user the first time it comes up, with the player's
// choice made, as OUT_DIR/<section>.png (the guide's anchor of the page),
// and the log window as OUT_DIR/log.png. The build runs it, so the pictures
// always show the window as it is.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/help_window.hpp"
#include "batch/random_player.hpp"
#include "core/plain_ports.hpp"
#include "store/dice.hpp"
#include "store/resource_files.hpp"
#include "store/session.hpp"
#include "store/store_health.hpp"
#include "wizard/qt/log_window.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"

namespace {

// The pages that wait for the user; the two others pass by on their own.
const zv::wizard::Page kWaitingPages[] = {
    zv::wizard::Page::College,  zv::wizard::Page::OfficeHonors,   zv::wizard::Page::DutyDM,
    zv::wizard::Page::Transfer, zv::wizard::Page::Skill,          zv::wizard::Page::Reenlist,
    zv::wizard::Page::Muster,   zv::wizard::Page::OfficeReassign, zv::wizard::Page::OfficeConfirm,
    zv::wizard::Page::Final,
};

bool save(QWidget* widget, const QString& file) {
    if (widget->grab().save(file, "PNG")) return true;
    std::fprintf(stderr, "zelvars-guide-pictures: cannot write %s\n", qPrintable(file));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvars-guide-pictures OUT_DIR\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QStandardPaths::setTestModeEnabled(true);  // no settings of the user's are read or written
    QApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    // The shipped rules, a scratch character store.
    Module1::BindDatabaseFiles();
    QTemporaryDir scratch;
    const std::string store = (std::filesystem::path(scratch.path().toStdString()) / "chardata.rsd").string();
    Module1::chardbFile = store;
    if (const zv::store::StoreHealth health = zv::store::prepareStore(store); !health) {
        std::fprintf(stderr, "zelvars-guide-pictures: %s\n", zv::store::describe(health).c_str());
        return 1;
    }

    zv::store::Session session(store, Module1::staticdbFile);
    zv::store::RandomDice dice(29);
    session.setDice(&dice);
    zv::batch::RandomPlayer player(29);
    int status = 1;
    {
        zv::wizard::qt::CharacterDocument document(session);
        zv::wizard::qt::MainWindow window(document);
        // The skill and weapon choices are the player's, not dialogs.
        player.answer(session, session.plain().choices);
        session.ports().choices = &session.plain().choices;
        window.show();
        window.setSex(zv::Sex::Female);
        window.setText(zv::HeaderField::Name, "Ilsa Varn");
        QPushButton* roll = window.rollButton();
        zv::wizard::Wizard& wizard = window.wizard();

        std::set<zv::wizard::Page> taken;
        bool logTaken = false;
        bool ok = true;
        for (int career = 0; career < 2000 && taken.size() < std::size(kWaitingPages) && ok; ++career) {
            roll->click();
            for (int presses = 0; presses < 1000 && !zv::batch::careerOver(wizard); ++presses) {
                if (auto group = wizard.choiceGroupShowing()) {
                    const std::vector<int> options = wizard.enabledChoices(*group);
                    if (options.empty()) break;
                    wizard.choose(*group, options[static_cast<size_t>(player.pick(static_cast<int>(options.size())))]);
                }
                if (auto box = wizard.checkBoxShowing()) wizard.setChecked(*box, player.coin());
                if (taken.insert(wizard.page()).second)
                    ok = ok && save(&window, out + "/" + zv::app::guideSection(wizard.page()) + ".png");
                if (!wizard.continueEnabled()) break;
                wizard.pressContinue();
            }
            if (wizard.page() == zv::wizard::Page::Final) {
                if (taken.insert(zv::wizard::Page::Final).second)
                    ok = ok && save(&window, out + "/" + zv::app::guideSection(zv::wizard::Page::Final) + ".png");
                if (!logTaken) {
                    zv::wizard::qt::LogWindow& log = window.log().window();
                    log.show();
                    ok = ok && save(&log, out + "/log.png");
                    log.hide();
                    logTaken = true;
                }
            }
        }
        status = ok ? 0 : 1;
        for (const zv::wizard::Page page : kWaitingPages)
            if (!taken.count(page)) {
                std::fprintf(stderr, "zelvars-guide-pictures: no career came to the page %s\n",
                             qPrintable(zv::app::guideSection(page)));
                status = 1;
            }
        delete window.log().existing();
    }
    return status;
}
