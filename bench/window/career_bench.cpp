// A whole career through the real main window (offscreen): Roll pressed on
// the window, every page's choice made and its Continue button clicked, to
// the final page. "clicks": the event loop runs once at the career's end, so
// the figure is the clicks' own work and one paint; "painted": it runs after
// every click, as between a user's clicks, painting each page. Each without
// the character keeper and with it, over a roster folder already full (the
// steady state of a user who has made many characters), so each career's
// roster copy also prunes the oldest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <memory>
#include <string>

#include "app/character_keeper.hpp"
#include "app/roster.hpp"
#include "batch/random_player.hpp"
#include "bench/bench_ground.hpp"
#include "charfile/character_writer.hpp"
#include "core/plain_ports.hpp"
#include "wizard/qt/log_window.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"

using namespace zv;
using namespace zv::app;
using namespace zv::store;
using namespace zv::wizard;

namespace {

// A roster folder holding `files` of the program's stamped files, under the ground.
void fillRoster(bench::BenchGround& ground, int files) {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((ground.folder() / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((ground.folder() / "config").string()));
    const QString folder = rosterFolder();
    QDir().mkpath(folder);
    const QByteArray bytes =
        QByteArray::fromStdString(charfile::characterFileText(ground.session(), "11/12/26").value());
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    for (int i = 0; i < files; ++i) {
        QFile file(QDir(folder).filePath(rosterFileName(rosterStamp(start.addSecs(i * 61)), "Bench")));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
}

// Plays one career in the window, as the random player of the batch chooses.
batch::CareerEnd playInWindow(qt::MainWindow& window, batch::RandomPlayer& player, bool painted, int index) {
    auto click = [painted](QPushButton* button) {
        button->click();
        if (painted) QApplication::processEvents();  // the turn of the event loop between two clicks
    };
    Wizard& wizard = window.wizard();
    click(window.rollButton());
    // A name of its own, so that no two roster files share a stamp and a
    // name; given after Roll, which would otherwise keep the last one's
    // final copy in the roster again under the new name.
    window.setText(HeaderField::Name, "Bench " + std::to_string(index));
    for (int presses = 0; !batch::careerOver(wizard); ++presses) {
        if (presses >= 1000) return batch::CareerEnd::Stuck;
        if (auto group = wizard.choiceGroupShowing()) {
            const std::vector<int> options = wizard.enabledChoices(*group);
            if (options.empty()) return batch::CareerEnd::Stuck;
            wizard.choose(*group, options[static_cast<size_t>(player.pick(static_cast<int>(options.size())))]);
        }
        if (auto box = wizard.checkBoxShowing()) wizard.setChecked(*box, player.coin());
        QPushButton* button = window.pagePanel().continueButton(wizard.page());
        if (!button || !button->isEnabled()) return batch::CareerEnd::Stuck;
        click(button);
    }
    QApplication::processEvents();
    return batch::CareerEnd::Completed;
}

void WindowCareer(benchmark::State& state, bool withKeeper, bool painted) {
    bench::BenchGround ground(bench::StoreKind::File);
    fillRoster(ground, withKeeper ? kRosterKeep : 0);
    Session& session = ground.session();
    auto document = std::make_unique<qt::CharacterDocument>(session);
    auto window = std::make_unique<qt::MainWindow>(*document);
    window->show();
    // The skill and weapon dialogs are answered by the player, not shown.
    batch::RandomPlayer player(11);
    player.answer(session, session.plain().choices);
    session.ports().choices = &session.plain().choices;
    std::unique_ptr<CharacterKeeper> keeper;
    if (withKeeper) {
        keeper = std::make_unique<CharacterKeeper>(*document, *window);
        keeper->resumeAtStart();
    }
    QApplication::processEvents();
    int index = 0;
    for (auto _ : state) {
        if (playInWindow(*window, player, painted, index++) == batch::CareerEnd::Stuck) {
            state.SkipWithError("the career got stuck");
            break;
        }
    }
    keeper.reset();
    delete window->log().existing();
    window.reset();
    document.reset();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed number of careers per repetition, for instruction counts under
    // a profiler (two counts apart give one career's cost without the set-up).
    const int careers = qEnvironmentVariableIntValue("ZELVARS_BENCH_CAREERS");
    for (bool painted : {false, true})
        for (bool withKeeper : {false, true}) {
            const std::string name =
                std::string("WindowCareer/") + (painted ? "painted" : "clicks") + (withKeeper ? "/keeper" : "/window");
            auto* bench = benchmark::RegisterBenchmark(name.c_str(), WindowCareer, withKeeper, painted)
                              ->Unit(benchmark::kMillisecond)
                              ->MeasureProcessCPUTime()
                              ->Repetitions(5)
                              ->ReportAggregatesOnly(true);
            if (careers > 0) bench->Iterations(careers);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
