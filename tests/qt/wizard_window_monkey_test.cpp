// Monkey runs through the real main window: seeded dice and a seeded player
// that presses whatever the page shown lets it press, answers the skill and
// weapon dialogs at random, and now and then rolls again, changes the sex or
// the home tech level, or presses Return. After every action the header must
// show what the store holds, one page must be showing with something to press
// on it, and the log must have no blank line.
//
// A failure names its seed. ZELVARS_MONKEY_SEED=<seed> runs that seed alone
// and prints every action it took, to replay a failure;
// ZELVARS_MONKEY_COUNT=<n> runs seeds 1 to n for a longer hunt.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>

#include "dialogs/skill_dialog.hpp"
#include "dialogs/weapon_dialog.hpp"
#include "rules/module_state.hpp"
#include "rules/rules_tables.hpp"
#include "store/hex_digits.hpp"
#include "store/store_keys.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::dialogs;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;

namespace {

constexpr std::uint32_t kFirstSeed = 1;
constexpr int kSeeds = 200;
constexpr int kMaxActions = 300;
// How many failing seeds are described in full; the rest are only listed.
constexpr int kFullReports = 3;

class WindowMonkey : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Polls for a modal dialog whenever an event loop runs: only the
        // dialogs' own loops run while the monkey waits for a step to finish.
        answerer_.setInterval(0);
        QObject::connect(&answerer_, &QTimer::timeout, [this] { answerDialog(); });
        answerer_.start();
    }
    void TearDown() override {
        answerer_.stop();
        session.setDice(&dice);
        WindowFixture::TearDown();
    }

    // One seed's run from a fresh window: the wizard's persistent selections
    // start as at program start, so a seed replays alone exactly as in the
    // whole set. Returns what went wrong, empty when nothing did.
    std::string run(std::uint32_t seed) {
        dropWindow();  // puts back the plain ports before the next window takes them
        makeWindow();
        window->choices().weaponPicker = [this](WeaponKind kind, const std::vector<std::string>& weapons) {
            return runWeaponDialog(session, window.get(), kind, weapons);
        };
        window->show();

        RandomDice random(seed);
        session.setDice(&random);
        rng_.seed(seed);
        trace_.clear();
        actions_ = 0;
        problem_.clear();
        expected_.clear();

        act("Roll", [&] { find<QAbstractButton>("UPPButton")->click(); });
        std::string fault = check();
        for (int action = 1; fault.empty() && action <= kMaxActions && pageShown() != Page::Final; ++action) {
            nextAction();
            fault = check();
        }
        if (pageShown() == Page::Final)
            ++stats_.finished;
        else if (fault.empty())
            ++stats_.capped;
        const auto log = windowLog();
        if (pageShown() == Page::Final && !log.empty() && log.back() != "Press Roll to start over") ++stats_.mustered;
        session.setDice(&dice);
        if (fault.empty()) return {};

        std::ostringstream report;
        report << "seed " << seed << ", action " << actions_ << " (" << lastAction_ << "): " << fault
               << "\n  page shown " << pageShown() << ", log ends:";
        for (size_t i = log.size() > 6 ? log.size() - 6 : 0; i < log.size(); ++i) report << "\n    | " << log[i];
        return report.str();
    }

    std::string traceText(size_t last) const {
        std::ostringstream out;
        const size_t from = trace_.size() > last ? trace_.size() - last : 0;
        if (from > 0) out << "  ...\n";
        for (size_t i = from; i < trace_.size(); ++i) out << "  " << trace_[i] << "\n";
        return out.str();
    }

    struct Stats {
        int finished = 0;  // reached the final page
        int mustered = 0;  // of those, alive and mustered out
        int capped = 0;    // still going after the most actions a run takes
        int rolls = 0, skillDialogs = 0, bladeDialogs = 0, gunDialogs = 0, increases = 0;
    } stats_;

    // 0 to n-1. Not a standard distribution: those differ between libraries,
    // and a seed should replay the same run wherever it is run.
    int pick(int n) {
        const std::uint32_t range = static_cast<std::uint32_t>(n);
        const std::uint32_t limit = std::mt19937::max() - std::mt19937::max() % range;
        std::uint32_t value;
        do value = static_cast<std::uint32_t>(rng_());
        while (value >= limit);
        return static_cast<int>(value % range);
    }

    void act(const std::string& what, const std::function<void()>& doIt) {
        ++actions_;
        lastAction_ = what;
        trace_.push_back(std::to_string(actions_) + ": " + what);
        doIt();
    }

    // One random action: mostly the page's own controls, sometimes the header.
    void nextAction() {
        const int roll = pick(200);
        if (roll < 2) {
            ++stats_.rolls;
            act("Roll", [&] { find<QAbstractButton>("UPPButton")->click(); });
        } else if (roll < 6) {
            const int which = pick(2);
            act("Sex " + std::string(which ? "Female" : "Male"),
                [&] { find<QAbstractButton>(which ? "SexRadioButton1" : "SexRadioButton0")->click(); });
        } else if (roll < 10) {
            const int index = pick(kHomeTechLevelRows);
            act("Home TL " + std::to_string(homeTechLevelAtRow(index)),
                [&] { find<QComboBox>("HomeTLPopupMenu")->setCurrentIndex(index); });
        } else if (roll < 14) {
            // Return goes to the control with the focus and on up to the window.
            QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
            act("Return in " + target->objectName().toStdString(), [&] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(target, &press);
            });
        } else {
            const std::vector<QAbstractButton*> controls = pageControls();
            if (controls.empty()) {
                // Only a blank Page::College has nothing (the check makes sure): Roll.
                ++stats_.rolls;
                act("Roll", [&] { find<QAbstractButton>("UPPButton")->click(); });
                return;
            }
            QAbstractButton* control = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
            // Long careers reach more of the rules (aging, high terms, several
            // benefits to muster out with): Muster Out is picked less often.
            if (control->objectName() == "ReenlistRadioButton1" && pick(4) != 0)
                control = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
            act(control->objectName().toStdString(), [&] { control->click(); });
        }
    }

    // The enabled controls a user can see on the page shown.
    std::vector<QAbstractButton*> pageControls() const {
        std::vector<QAbstractButton*> controls;
        for (QAbstractButton* button : window->pagePanel().currentWidget()->findChildren<QAbstractButton*>())
            if (button->isEnabled() && button->isVisible()) controls.push_back(button);
        return controls;
    }

    // Header against store, and the log: these hold whenever the user can
    // look at the main window, a dialog over it included.
    std::string checkHeaderAndLog() {
        const struct {
            const char* field;
            const char* key;
        } digits[] = {{"StrText", key::kStrength},     {"DexText", key::kDexterity}, {"EndText", key::kEndurance},
                      {"IntText", key::kIntelligence}, {"EduText", key::kEducation}, {"SocText", key::kSocial}};
        std::ostringstream fault;
        for (const auto& d : digits) {
            const int stored = Module1::GetInt(session, d.key);
            if (fieldText(d.field) != Module1::Hx(stored))
                fault << d.field << " shows \"" << fieldText(d.field) << "\" but " << d.key << " is " << stored << "; ";
        }
        const std::pair<const char*, std::string> numbers[] = {
            {"AgeText", std::to_string(Module1::GetInt(session, key::kAge))},
            {"TermText", std::to_string(Module1::GetInt(session, key::kTerm))},
            {"OfficeText", Module1::GetStr(session, key::kOffice)}};
        for (const auto& [field, stored] : numbers)
            if (fieldText(field) != stored)
                fault << field << " shows \"" << fieldText(field) << "\" but the store has \"" << stored << "\"; ";

        const QString text = logWindow().textArea()->toPlainText();
        const QStringList lines = text.split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].isEmpty()) fault << "the log has an empty line " << (i + 1) << "; ";
        if (!failures().empty()) fault << "failure reported: " << failures().front() << "; ";
        return fault.str();
    }

    // Every invariant, after an action has finished.
    std::string check() {
        std::ostringstream fault;
        fault << problem_ << checkHeaderAndLog();

        const Page page = pageShown();
        if (page != window->wizard().page())
            fault << "the panel shows page " << page << " but the wizard is on " << window->wizard().page() << "; ";
        int showing = 0;
        for (int i = 0; i < kPageCount; ++i) showing += window->pagePanel().widget(i)->isVisible() ? 1 : 0;
        if (showing != 1 || !window->pagePanel().currentWidget()->isVisible()) fault << showing << " pages showing; ";
        const bool blankStart = page == Page::College && !find("CollegePlacard")->isVisible();
        if (page != Page::Final && !blankStart && pageControls().empty())
            fault << "nothing to press on page " << page << "; ";
        if (blankStart && (windowLog().empty() || windowLog().back() != "Press Roll to start over"))
            fault << "Page::College went blank without telling to roll; ";
        if (!find<QAbstractButton>("UPPButton")->isEnabled()) fault << "Roll is disabled; ";

        // What each dialog answered is what the log records right after it;
        // a skill that reaches the limit is announced just before its line.
        const auto log = windowLog();
        for (auto [line, wanted] : expected_) {
            if (line < log.size() && log[line] == "***Max Skill Level Limit Reached!***") ++line;
            if (line >= log.size() || log[line] != wanted)
                fault << "after the dialog the log has \"" << (line < log.size() ? log[line] : "") << "\", not \""
                      << wanted << "\"; ";
        }
        expected_.clear();
        return fault.str();
    }

    // Answers the modal dialog up, if any, with a random enabled option. Before
    // that it sometimes tries the ways out that must not work.
    void answerDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!modal || !modal->isVisible()) return;
        if (!dialog) {
            problem_ += "a modal window " + modal->objectName().toStdString() + " came up; ";
            modal->hide();
            return;
        }
        problem_ += checkHeaderAndLog();
        if (pick(4) == 0) {
            trace_.push_back("     Escape and close on " + dialog->objectName().toStdString());
            QTest::keyClick(dialog, Qt::Key_Escape);
            dialog->close();
            if (!dialog->isVisible()) {
                problem_ += dialog->objectName().toStdString() + " closed without Select; ";
                return;
            }
        }
        const size_t lineAfter = windowLog().size();
        if (auto* skills = qobject_cast<dialogs::SelectSkillDialog*>(dialog)) {
            answerSkill(skills, lineAfter);
        } else if (auto* weapons = qobject_cast<WeaponDialog*>(dialog)) {
            answerWeapon(weapons, lineAfter);
        } else {
            problem_ += "an unknown dialog " + dialog->objectName().toStdString() + " came up; ";
        }
        if (dialog->isVisible()) {
            problem_ += dialog->objectName().toStdString() + " stayed up after Select; ";
            dialog->done(QDialog::Accepted);  // or the run would hang here
        }
    }

    void answerSkill(dialogs::SelectSkillDialog* dialog, size_t lineAfter) {
        ++stats_.skillDialogs;
        auto* popup = dialog->findChild<QComboBox*>("SkillsPopupMenu");
        auto* description = dialog->findChild<QTextEdit*>("SkillsTextArea");
        auto* select = dialog->findChild<QAbstractButton*>("SelectSkillButton");
        if (!popup || !description || !select || popup->count() == 0) {
            problem_ += "the skill dialog lacks a control or a skill; ";
            return;
        }
        popup->setCurrentIndex(pick(popup->count()));
        const std::string skill = popup->currentText().toStdString();
        if (description->toPlainText().isEmpty() ||
            description->toPlainText().toStdString() != Module1::GetSkillDescription(session, skill))
            problem_ += "the skill dialog describes \"" + skill + "\" wrongly; ";
        trace_.push_back("     skill dialog: " + skill);
        if (!select->isEnabled()) problem_ += "the skill dialog's Select is disabled; ";
        select->click();
        expected_.emplace_back(lineAfter, skill + " +1");
    }

    void answerWeapon(WeaponDialog* dialog, size_t lineAfter) {
        const bool blade = dialog->objectName() == "SelectBladeDialog";
        ++(blade ? stats_.bladeDialogs : stats_.gunDialogs);
        const QString prefix = blade ? "Blade" : "Gun";
        auto* popup = dialog->findChild<QComboBox*>(prefix + "PopupMenu");
        auto* take = dialog->findChild<QRadioButton*>(prefix + "RadioButton0");
        auto* increase = dialog->findChild<QRadioButton*>(prefix + "RadioButton1");
        auto* select = dialog->findChild<QAbstractButton*>(prefix + "Button");
        if (!popup || !take || !increase || !select || popup->count() == 0) {
            problem_ += "the " + prefix.toStdString() + " dialog lacks a control or a weapon; ";
            return;
        }
        // Wander the popup a little; the increase option must follow it.
        for (int moves = 1 + pick(3); moves > 0; --moves) {
            popup->setCurrentIndex(pick(popup->count()));
            const std::string weapon = popup->currentText().toStdString();
            if (increase->isEnabled() != Module1::HasBenefit(session, weapon))
                problem_ += "Increase for \"" + weapon + "\" is " + (increase->isEnabled() ? "on" : "off") +
                            " though it is " + (Module1::HasBenefit(session, weapon) ? "" : "not ") + "held; ";
        }
        // A weapon already held is rare in the popup's random wandering; go
        // to one half of the time, so the increase option is chosen now and then.
        std::vector<int> held;
        for (int i = 0; i < popup->count(); ++i)
            if (Module1::HasBenefit(session, popup->itemText(i).toStdString())) held.push_back(i);
        if (!held.empty() && pick(2) == 0) {
            popup->setCurrentIndex(held[static_cast<size_t>(pick(static_cast<int>(held.size())))]);
            if (!increase->isEnabled()) problem_ += "Increase is off for a weapon held; ";
        }
        std::vector<QRadioButton*> options;
        for (QRadioButton* option : {take, increase})
            if (option->isEnabled() && option->isVisible()) options.push_back(option);
        if (options.empty()) {
            problem_ += "the " + prefix.toStdString() + " dialog offers no option; ";
            return;
        }
        QRadioButton* option = options[static_cast<size_t>(pick(static_cast<int>(options.size())))];
        option->click();
        const std::string weapon = popup->currentText().toStdString();
        const bool raise = option == increase;
        trace_.push_back("     " + prefix.toStdString() + " dialog: " + weapon + (raise ? " (increase)" : " (take)"));
        if (!select->isEnabled()) problem_ += "the weapon dialog's Select is disabled with an option chosen; ";
        select->click();
        if (raise) ++stats_.increases;
        expected_.emplace_back(lineAfter, raise ? weapon + " +1" : "Weapon: " + weapon);
    }

    QTimer answerer_;
    std::mt19937 rng_;
    std::vector<std::string> trace_;  // actions, and the dialogs' answers under them
    int actions_ = 0;
    std::string lastAction_;
    std::string problem_;                                   // found while a dialog was up
    std::vector<std::pair<size_t, std::string>> expected_;  // log line number, its text
};

TEST_F(WindowMonkey, RandomClicksKeepHeaderStoreAndPagesConsistent) {
    std::uint32_t first = kFirstSeed;
    int seeds = kSeeds;
    const bool replay = !qEnvironmentVariableIsEmpty("ZELVARS_MONKEY_SEED");
    if (replay) {
        first = static_cast<std::uint32_t>(std::strtoul(qgetenv("ZELVARS_MONKEY_SEED").constData(), nullptr, 10));
        seeds = 1;
    } else if (!qEnvironmentVariableIsEmpty("ZELVARS_MONKEY_COUNT")) {
        seeds = std::max(1, qEnvironmentVariableIntValue("ZELVARS_MONKEY_COUNT"));  // a longer hunt
    }

    std::vector<std::uint32_t> failed;
    for (int i = 0; i < seeds; ++i) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
        const std::string fault = run(seed);
        if (replay) std::cout << "seed " << seed << ":\n" << traceText(trace_.size());
        if (fault.empty()) continue;
        failed.push_back(seed);
        if (failed.size() <= kFullReports)
            ADD_FAILURE() << fault << "\n  last actions:\n"
                          << traceText(12) << "  replay: ZELVARS_MONKEY_SEED=" << seed;
        failures().clear();
    }
    std::ostringstream seedList;
    for (std::uint32_t seed : failed) seedList << " " << seed;
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << seeds << " seeds failed:" << seedList.str();

    if (replay) return;
    // The monkey must actually get around: most runs end, many of them by
    // mustering out, and every kind of dialog comes up somewhere in the set.
    EXPECT_GT(stats_.finished, seeds / 2);
    EXPECT_GT(stats_.mustered, seeds / 4);
    EXPECT_GT(stats_.skillDialogs, 0);
    EXPECT_GT(stats_.bladeDialogs, 0);
    EXPECT_GT(stats_.gunDialogs, 0);
    std::cout << "monkey: " << seeds << " seeds, " << stats_.finished << " finished, " << stats_.mustered
              << " mustered out, " << stats_.capped << " capped at " << kMaxActions << " actions, " << stats_.rolls
              << " extra rolls, " << stats_.skillDialogs << " skill, " << stats_.bladeDialogs << " blade and "
              << stats_.gunDialogs << " gun dialogs, " << stats_.increases << " weapon skills raised\n";
}

}  // namespace
