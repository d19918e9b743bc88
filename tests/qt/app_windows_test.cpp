// The View toggles, the About box and the version line, driven through the
// menu items as the user would choose them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/about_box.hpp"
#include "app/app.hpp"
#include "app/menu_bar.hpp"
#include "dialogs/skill_browser.hpp"
#include "wizard/qt/log_window.hpp"
#include "tests/support/core_fixture.hpp"

namespace {

// Fixture that drives the App through its menu items: SetUp builds a test-owned bar and an App
// over the core session, then lets the App attach its handlers to the bar. TearDown releases the
// App before the bar it attached handlers to.
class AppWindowsTest : public zv::test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        bar.reset(zv::app::MenuBar1());
        app = std::make_unique<zv::app::App>(session);
        app->ApplicationAddMenuHandlers(bar.get());
    }
    void TearDown() override {
        app.reset();
        bar.reset();
        CoreFixture::TearDown();
    }

    // choose and caption look items up by object name on the bar returned by applicationMenuBar(),
    // not on the fixture's bar member. choose triggers the action as a menu click would.
    static void choose(const char* item) { zv::app::applicationMenuBar()->findChild<QAction*>(item)->trigger(); }
    static QString caption(const char* item) {
        return zv::app::applicationMenuBar()->findChild<QAction*>(item)->text();
    }

    std::unique_ptr<zv::app::AppMenuBar> bar;
    std::unique_ptr<zv::app::App> app;
};

// The show and hide hooks only record which one ran. Four steps alternate, so each call must flip
// the caption and run exactly the hook its caption named.
TEST_F(AppWindowsTest, LogItemTogglesThroughTheHooksAndCaption) {
    std::vector<std::string> calls;
    app->showLog = [&] { calls.push_back("show"); };
    app->hideLog = [&] { calls.push_back("hide"); };

    const struct {
        const char* before;
        const char* call;
        const char* after;
    } steps[] = {
        {"Show Log", "show", "Hide Log"},
        {"Hide Log", "hide", "Show Log"},
        {"Show Log", "show", "Hide Log"},
        {"Hide Log", "hide", "Show Log"},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(caption("ShowLogMenuItem"), step.before);
        calls.clear();
        // Calling the handler directly returns true and must run exactly one hook.
        EXPECT_TRUE(app->ShowLogMenuItem_Action());
        EXPECT_EQ(calls, std::vector<std::string>{step.call});
        EXPECT_EQ(caption("ShowLogMenuItem"), step.after);
    }
}

// LogWindowCreated sets the caption to "Hide Log" without running a hook, so the next choice must
// run hideLog once and turn the caption back.
TEST_F(AppWindowsTest, LogWindowCreatedShowsItselfSoTheNextChoiceHides) {
    int hides = 0;
    app->hideLog = [&] { ++hides; };
    app->LogWindowCreated();
    EXPECT_EQ(caption("ShowLogMenuItem"), "Hide Log");
    choose("ShowLogMenuItem");
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(caption("ShowLogMenuItem"), "Show Log");
}

TEST_F(AppWindowsTest, ClosingTheLogWindowByItsCloseButtonSetsTheCaptionBack) {
    using zv::wizard::qt::LogWindow;
    zv::wizard::qt::LogWindowHolder holder(nullptr);  // no main window to stand beside
    // Binding shows the log window at once, which is why the caption already reads "Hide Log".
    app->bindLogWindow(holder);
    LogWindow& log = holder.window();
    log.append("Kept line");
    ASSERT_EQ(caption("ShowLogMenuItem"), "Hide Log");

    // close() ends the window as its close button would; the App must see this and reset the
    // caption.
    log.close();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(caption("ShowLogMenuItem"), "Show Log");

    // One choice brings the same window back, text and all.
    choose("ShowLogMenuItem");
    // The holder still returns the same window object, so the appended line survives the close.
    EXPECT_EQ(holder.existing(), &log);
    EXPECT_TRUE(log.isVisible());
    EXPECT_NE(log.text().find("Kept line"), std::string::npos);
    EXPECT_EQ(caption("ShowLogMenuItem"), "Hide Log");

    delete &log;
}

// With the browser and the About box open, closing the main window must still
// end the program instead of leaving them behind without a menu bar.
TEST_F(AppWindowsTest, ClosingTheMainWindowEndsTheProgramWhileSideWindowsAreOpen) {
    // Windows left by earlier tests in this process would keep it running.
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
    // This widget is the only visible top-level window besides the browser and About box opened
    // next.
    QWidget mainWindow;
    mainWindow.show();
    choose("ShowSkillsMenuItem");
    choose("AboutMenuItem");
    ASSERT_TRUE(app->skillBrowser() && app->skillBrowser()->isVisible());
    ASSERT_TRUE(app->aboutBox() && app->aboutBox()->isVisible());

    bool ended = false;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &mainWindow, [&] { ended = true; });
    // A zero timer closes the main window only once exec below has started its loop.
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    // A guard, should the program go on; exit() rather than quit(), which
    // would close the side windows itself. The timer ends with the test: a
    // guard left running would later end some other test's dialog at once.
    QTimer guard;
    // exec returns 1 only if this guard fires. A return of 0 means the loop ended after the main
    // window closed, with the side windows still open.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(2000);
    EXPECT_EQ(QApplication::exec(), 0) << "still running after the main window closed";
    EXPECT_TRUE(ended);
}

// Four choices alternate show and hide on one browser object, and each must flip the caption.
TEST_F(AppWindowsTest, SkillsItemShowsAndHidesTheSameBrowser) {
    choose("ShowSkillsMenuItem");
    zv::dialogs::SkillBrowser* browser = app->skillBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(caption("ShowSkillsMenuItem"), "Hide Skills");

    choose("ShowSkillsMenuItem");
    EXPECT_EQ(app->skillBrowser(), browser);  // hidden, not destroyed
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(caption("ShowSkillsMenuItem"), "Show Skills");

    choose("ShowSkillsMenuItem");
    EXPECT_EQ(app->skillBrowser(), browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(caption("ShowSkillsMenuItem"), "Hide Skills");

    choose("ShowSkillsMenuItem");
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(caption("ShowSkillsMenuItem"), "Show Skills");
}

// Unlike hiding, closing destroys the browser. The deletion is deferred, so the posted
// DeferredDelete events are sent at once before checking that the QPointer went null.
TEST_F(AppWindowsTest, ClosingTheBrowserResetsTheCaptionAndTheNextShowIsFresh) {
    choose("ShowSkillsMenuItem");
    QPointer<zv::dialogs::SkillBrowser> first = app->skillBrowser();
    ASSERT_TRUE(first);
    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(app->skillBrowser(), nullptr);
    EXPECT_EQ(caption("ShowSkillsMenuItem"), "Show Skills");

    // With the old browser gone, the next choice must build a new one and set the caption back to
    // "Hide Skills".
    choose("ShowSkillsMenuItem");
    ASSERT_NE(app->skillBrowser(), nullptr);
    EXPECT_TRUE(app->skillBrowser()->isVisible());
    EXPECT_EQ(caption("ShowSkillsMenuItem"), "Hide Skills");
}

// The About box is not modal, and choosing About again must reuse the open box rather than add a
// second top-level one.
TEST_F(AppWindowsTest, AboutAgainBringsTheSameWindowForward) {
    EXPECT_TRUE(app->AboutMenuItem_Action());
    QPointer<zv::app::AboutBox> box = app->aboutBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());

    choose("AboutMenuItem");
    EXPECT_EQ(app->aboutBox(), box.data());
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<zv::app::AboutBox*>(w)) ++boxes;
    EXPECT_EQ(boxes, 1);

    // Closed, it is gone; About then makes a new one.
    box->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    choose("AboutMenuItem");
    ASSERT_NE(app->aboutBox(), nullptr);
    EXPECT_TRUE(app->aboutBox()->isVisible());
}

// A minimised browser or About box has no other way back to the screen than
// the menu item that asks for it.
TEST_F(AppWindowsTest, MenuItemsBringMinimisedWindowsBack) {
    choose("ShowSkillsMenuItem");
    zv::dialogs::SkillBrowser* browser = app->skillBrowser();
    ASSERT_NE(browser, nullptr);
    browser->showMinimized();
    ASSERT_TRUE(browser->isMinimized());
    // A minimised browser still counts as shown, so the first choice hides it and the second shows
    // it again, restored from the minimised state.
    choose("ShowSkillsMenuItem");  // "Hide Skills"
    choose("ShowSkillsMenuItem");  // "Show Skills"
    EXPECT_EQ(app->skillBrowser(), browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(browser->isMinimized());

    choose("AboutMenuItem");
    QPointer<zv::app::AboutBox> box = app->aboutBox();
    ASSERT_TRUE(box);
    box->showMinimized();
    ASSERT_TRUE(box->isMinimized());
    // For the About box a single choice is enough: the box is already open, so choosing About
    // brings it back as is.
    choose("AboutMenuItem");
    EXPECT_EQ(app->aboutBox(), box.data());
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isMinimized());
}

// The box has a fixed size (its minimum equals its maximum) and is a Tool window with a close
// button.
TEST_F(AppWindowsTest, AboutBoxShowsTitleVersionAndNotice) {
    choose("AboutMenuItem");
    zv::app::AboutBox* box = app->aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "About Zelvars");
    EXPECT_EQ(box->size(), QSize(428, 201));
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(box->windowType(), Qt::Tool);

    auto* logo = box->findChild<QLabel*>("AboutLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->geometry(), QRect(20, 14, 64, 64));
    EXPECT_FALSE(logo->pixmap().isNull()) << "the emblem is shipped in the resource folder";

    auto* title = box->findChild<QLabel*>("AboutTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Zelvars");
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pointSize(), 18);

    auto* version = box->findChild<QLineEdit*>("AboutVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->geometry(), QRect(213, 19, 179, 22));
    EXPECT_TRUE(version->isReadOnly());
    EXPECT_FALSE(version->hasFrame());
    // On the test's default palette the version line keeps the grey base, the same value the light
    // desktop case below expects.
    EXPECT_EQ(version->palette().color(QPalette::Base), QColor(0xED, 0xED, 0xED));
    // Major and minor only, nothing after the minor number.
    EXPECT_TRUE(QRegularExpression("^Version \\d+\\.\\d+$").match(version->text()).hasMatch())
        << version->text().toStdString();
    EXPECT_EQ(version->text(), "Version 1.0");

    auto* info = box->findChild<QLabel*>("AboutInfo");
    ASSERT_NE(info, nullptr);
    const QStringList lines = info->text().split('\n');
    // The notice has eight lines, blank at indexes 1 and 4, which split it into three groups.
    ASSERT_EQ(lines.size(), 8);
    for (int blank : {1, 4}) EXPECT_TRUE(lines[blank].isEmpty()) << blank;
    for (int filled : {0, 2, 3, 5, 6, 7}) EXPECT_FALSE(lines[filled].isEmpty()) << filled;
    EXPECT_TRUE(info->text().contains("Vantrel"));
}

// The About box and the skill browser open centred over the main window, as
// a dialog does, wholly on the screen also when the window stands at its edge;
// not wherever the window manager finds room.
TEST_F(AppWindowsTest, AboutBoxAndSkillBrowserOpenOverTheMainWindow) {
    // setMainWindow gives the App the window to centre over, here 400 by 300.
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    app->setMainWindow(&mainWindow);
    const QRect screen = mainWindow.screen()->availableGeometry();
    // "In the middle" subtracts half the window's size from the screen centre. "Bottom right"
    // subtracts 399 and 299 because QRect's bottomRight is inclusive, so a 400-wide window
    // starting there ends on the screen's last column.
    const struct {
        const char* label;
        QPoint at;
        bool centred;  // else moved as little as keeps it on the screen
    } places[] = {
        {"in the middle", screen.center() - QPoint(200, 150), true},
        {"at the top left", screen.topLeft(), false},
        {"at the bottom right", screen.bottomRight() - QPoint(399, 299), false},
    };
    const struct {
        const char* item;
        std::function<QWidget*()> window;
    } windows[] = {
        {"AboutMenuItem", [this] { return app->aboutBox(); }},
        {"ShowSkillsMenuItem", [this] { return app->skillBrowser(); }},
    };
    for (const auto& place : places) {
        mainWindow.move(place.at);
        mainWindow.show();
        for (const auto& w : windows) {
            choose(w.item);
            QPointer<QWidget> opened = w.window();
            ASSERT_TRUE(opened) << w.item;
            const QRect frame = opened->frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << place.label << ", " << w.item;
            if (place.centred) {
                // A tolerance of one pixel allows for halving an odd size when centring.
                EXPECT_LE((frame.center() - mainWindow.frameGeometry().center()).manhattanLength(), 1)
                    << place.label << ", " << w.item;
            }
            // Each window is closed and its deferred deletion flushed, so every later choice
            // creates and places a fresh window.
            opened->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(opened.isNull()) << w.item << " is made afresh, and placed afresh, each time";
        }
    }
}

// On a dark desktop the About box is dark like every other window, its
// version line on the box's own ground; on a light one it keeps its grey.
TEST_F(AppWindowsTest, AboutBoxTakesADarkDesktopsColours) {
    // The application palette is changed per case and put back at the end, so later tests see the
    // original colours.
    const QPalette before = QApplication::palette();
    const struct {
        const char* label;
        QColor window, text;
        QColor expected;
    } desktops[] = {
        {"light", QColor(0xEF, 0xEF, 0xEF), QColor(0x10, 0x10, 0x10), QColor(0xED, 0xED, 0xED)},
        {"dark grey", QColor(0x35, 0x35, 0x35), QColor(0xE6, 0xE6, 0xE6), QColor(0x35, 0x35, 0x35)},
        {"dark blue", QColor(0x1B, 0x22, 0x3A), QColor(0xD0, 0xD8, 0xF0), QColor(0x1B, 0x22, 0x3A)},
    };
    for (const auto& desktop : desktops) {
        QPalette palette = before;
        palette.setColor(QPalette::Window, desktop.window);
        palette.setColor(QPalette::WindowText, desktop.text);
        QApplication::setPalette(palette);
        zv::app::AboutBox box;
        EXPECT_EQ(box.palette().color(QPalette::Window), desktop.expected) << desktop.label;
        auto* version = box.findChild<QLineEdit*>("AboutVersion");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->palette().color(QPalette::Base), desktop.expected) << desktop.label;
        // A palette counts as dark when the window colour's lightness is below 128. A dark box
        // must follow a dark desktop and carry light text, and a light box dark text.
        const bool darkBox = box.palette().color(QPalette::Window).lightness() < 128;
        EXPECT_EQ(darkBox, desktop.window.lightness() < 128) << desktop.label;
        EXPECT_EQ(darkBox, box.palette().color(QPalette::WindowText).lightness() >= 128) << desktop.label;
    }
    QApplication::setPalette(before);
}

// At 9, 11 and 14 points, every notice line must fit the label's width, and all lines together, at
// the font's line spacing, must fit its height.
TEST_F(AppWindowsTest, AboutNoticeFitsItsBoxAlsoWithALargeDesktopFont) {
    const QFont before = QApplication::font();
    for (int points : {9, 11, 14}) {
        QFont desktop = before;
        desktop.setPointSize(points);
        QApplication::setFont(desktop);
        zv::app::AboutBox box;
        auto* info = box.findChild<QLabel*>("AboutInfo");
        ASSERT_NE(info, nullptr);
        const QFontMetrics metrics(info->font());
        const QStringList lines = info->text().split('\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), info->width()) << points << "pt: " << line.toStdString();
        EXPECT_LE(metrics.lineSpacing() * lines.size(), info->height()) << points << "pt";
    }
    // The original font is restored so the larger sizes do not leak into later tests.
    QApplication::setFont(before);
}

}  // namespace
