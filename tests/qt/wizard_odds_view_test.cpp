// View > Show Odds in the real window: off unless asked for, remembered,
// tooltips on the choices, and a line that covers nothing on the page.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/menu_bar.hpp"
#include "odds/page_odds.hpp"
#include "tests/qt/wizard_window_fixture.hpp"
#include "ui/app_settings.hpp"
#include "wizard/qt/odds_view.hpp"

using namespace zv;
using namespace zv::app;
using namespace zv::ui;
using namespace zv::wizard;
using namespace zv::test;

namespace {

class OddsView : public WindowFixture {
protected:
    void SetUp() override {
        // The settings of a test run go to a folder of their own.
        QStandardPaths::setTestModeEnabled(true);
        appSettings().remove(qt::OddsView::settingKey());
        WindowFixture::SetUp();
        bar.reset(MenuBar1());
    }
    void TearDown() override {
        appSettings().remove(qt::OddsView::settingKey());
        WindowFixture::TearDown();
        bar.reset();
        QStandardPaths::setTestModeEnabled(false);
    }
    std::unique_ptr<zv::app::AppMenuBar> bar;
};

// The line shares its page with no other control showing there.
void expectCoversNothing(QWidget* line) {
    QWidget* page = line->parentWidget();
    for (QWidget* other : page->findChildren<QWidget*>()) {
        if (other == line || !other->isVisible() || other->isAncestorOf(line)) continue;
        // A frame that holds the line's strip (the placard) is its background, not covered.
        const QRect rect(other->mapTo(page, QPoint(0, 0)), other->size());
        if (rect.contains(line->geometry())) continue;
        EXPECT_FALSE(rect.intersects(line->geometry()))
            << other->objectName().toStdString() << " is under the odds line";
    }
}

TEST_F(OddsView, OffByDefaultThenTooltipsAndALineRememberedBetweenRuns) {
    auto* odds = new qt::OddsView(*document, *window, bar->menu(Menu::View));
    QAction* item = bar->findChild<QAction*>("ShowOddsMenuItem");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked()) << "the pages stay as they are unless asked";

    rollInWindow({7, 7, 7, 7, 10, 7});  // Education 10: admission on 7 or more, 21 of 36
    auto* college = find<QWidget>("CollegeRadioButton0");
    EXPECT_TRUE(college->toolTip().isEmpty());
    EXPECT_FALSE(window->findChild<QLabel*>("OddsLine") && window->findChild<QLabel*>("OddsLine")->isVisible());

    item->trigger();
    EXPECT_TRUE(odds->shown());
    EXPECT_TRUE(appSettings().value(qt::OddsView::settingKey()).toBool());
    EXPECT_TRUE(college->toolTip().contains("admission 58%")) << college->toolTip().toStdString();
    EXPECT_TRUE(find<QWidget>("CollegeRadioButton1")->toolTip().contains("Enlistment"));
    auto* line = find<QLabel>("OddsLine");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->toolTip().startsWith("Odds: admission 58%"));
    expectCoversNothing(line);

    // A new window (the next run) starts with the odds showing.
    const size_t before = windowLog().size();
    {
        qt::OddsView again(*document, *window, nullptr);
        EXPECT_TRUE(again.shown());
        EXPECT_EQ(windowLog().size(), before) << "working out the odds logs nothing";
    }
    // The view gone, the wizard's changes still reach the page and the first view.
    window->wizard().showPage(Page::College);
    QCoreApplication::processEvents();  // the odds follow once the action is over
    EXPECT_TRUE(college->toolTip().contains("admission 58%"));

    item->trigger();
    EXPECT_FALSE(odds->shown());
    EXPECT_FALSE(appSettings().value(qt::OddsView::settingKey()).toBool());
    EXPECT_TRUE(college->toolTip().isEmpty());
    EXPECT_FALSE(line->isVisible());
}

TEST_F(OddsView, NoOddsBeforeTheFirstRoll) {
    qt::OddsView odds(*document, *window, bar->menu(Menu::View));
    odds.setShown(true);
    ASSERT_EQ(pageShown(), Page::College);
    for (const char* name : {"CollegeRadioButton0", "CollegeRadioButton1"}) {
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
        EXPECT_TRUE(find<QWidget>(name)->toolTip().isEmpty()) << name << ": no odds for a character nobody rolled";
    }
    EXPECT_FALSE(window->findChild<QLabel*>("OddsLine") && window->findChild<QLabel*>("OddsLine")->isVisible());
    rollInWindow({});
    QCoreApplication::processEvents();  // the odds follow once the action is over
    EXPECT_TRUE(find<QWidget>("CollegeRadioButton0")->isEnabled());
    EXPECT_FALSE(find<QWidget>("CollegeRadioButton0")->toolTip().isEmpty());
}

TEST_F(OddsView, TheLineMovesWithThePageAndCoversNothingOnAnyPageWithRolls) {
    qt::OddsView odds(*document, *window, bar->menu(Menu::View));
    odds.setShown(true);
    struct Case {
        Page page;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {Page::Reenlist, [&] { setCareer("Survey", 2, 4); }},
        {Page::OfficeReassign, [&] { setCareer("Survey", 2, 1); }},
        {Page::Muster, [&] { setCareer("Survey", 3, 4); }},
        {Page::DutyDM, [&] { setCareer("Administration", 1, 2, true, true, 1); }},
    };
    for (const Case& c : cases) {
        c.setUp();
        window->wizard().showPage(c.page);
        QCoreApplication::processEvents();  // the odds follow once the action is over
        ASSERT_EQ(pageShown(), c.page);
        auto* line = find<QLabel>("OddsLine");
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->isVisible()) << c.page;
        EXPECT_EQ(line->parentWidget(), window->pagePanel().widget(pageIndex(c.page)));
        EXPECT_FALSE(line->text().isEmpty());
        EXPECT_EQ(line->text(), line->toolTip()) << c.page << ": the whole line, not cut off";
        EXPECT_LE(QFontMetrics(line->font())
                      .boundingRect(QRect(0, 0, line->width(), 1 << 20), Qt::TextWordWrap, line->text())
                      .height(),
                  line->height())
            << c.page << ": all of it inside the label";
        expectCoversNothing(line);
    }
    // A page without a roll shows no line.
    window->wizard().showPage(Page::Skill);
    QCoreApplication::processEvents();
    EXPECT_FALSE(find<QLabel>("OddsLine")->isVisible());
}

// The name the page panel gives the control a figure is for.
std::string controlName(const odds::ControlOdds& control) {
    if (control.box) {
        switch (*control.box) {
            case CheckBox::DutyDM: return "DutyDMCheckBox";
            case CheckBox::Transfer: return "TransferCheckBox";
            case CheckBox::OfficeReassign: return "OfficeReassignCheckBox";
            case CheckBox::OfficeConfirm: return "OfficeConfirmCheckBox";
        }
    }
    switch (*control.group) {
        case ChoiceGroup::College: return "CollegeRadioButton" + std::to_string(control.index);
        case ChoiceGroup::OfficeHonors: return "OfficeHonorsRadioButton" + std::to_string(control.index);
        case ChoiceGroup::Skill: return "SkillRadioButton" + std::to_string(control.index);
        case ChoiceGroup::Reenlist: return "ReenlistRadioButton" + std::to_string(control.index);
        case ChoiceGroup::Muster: return "MusterRadioButton" + std::to_string(control.index);
    }
    return {};
}

// Every figure lands on its own control, radio button or checkbox, and each
// control's tooltip goes when its page does.
TEST_F(OddsView, EachFigureIsTheTooltipOfItsOwnControlUntilThePageChanges) {
    qt::OddsView odds(*document, *window, bar->menu(Menu::View));
    odds.setShown(true);
    struct Case {
        Page page;
        std::function<void()> setUp;
    };
    const Characteristics educated{7, 7, 7, 7, 10, 7};  // admitted to college on 7 or more
    const Case cases[] = {
        {Page::College, [&] { rollInWindow(educated); }},
        {Page::DutyDM, [&] { setCareer("Administration", 1, 2, true, true, 1); }},
        {Page::OfficeReassign, [&] { setCareer("Survey", 2, 1); }},
        {Page::Reenlist, [&] { setCareer("Survey", 2, 4); }},
        {Page::Muster, [&] { setCareer("Survey", 3, 4); }},
    };
    int checkBoxes = 0;
    std::vector<QWidget*> before;  // the controls the page before gave tooltips
    const auto expectUntipped = [&](const std::vector<QWidget*>& now) {
        for (QWidget* widget : before) {
            if (std::find(now.begin(), now.end(), widget) == now.end()) {
                EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString() << " kept its odds";
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pageIndex(c.page));
        c.setUp();
        if (c.page != Page::College) window->wizard().showPage(c.page);
        QCoreApplication::processEvents();  // the odds follow once the action is over
        ASSERT_EQ(pageShown(), c.page);
        const odds::PageOdds expected = odds::oddsForPage(window->wizard());
        ASSERT_FALSE(expected.controls.empty());
        std::vector<QWidget*> tipped;
        for (const odds::ControlOdds& control : expected.controls) {
            const std::string name = controlName(control);
            QWidget* widget = find(name.c_str());
            ASSERT_TRUE(widget);
            EXPECT_EQ(widget->toolTip().toStdString(), control.text) << name;
            tipped.push_back(widget);
            if (control.box) ++checkBoxes;
        }
        expectUntipped(tipped);
        before = tipped;
    }
    window->wizard().showPage(Page::Skill);  // a page without rolls
    QCoreApplication::processEvents();
    expectUntipped({});
    EXPECT_GT(checkBoxes, 0) << "the cases reach a checkbox with odds";
}

}  // namespace
