// The user guide: F1 on every page of the main window opens the guide at that
// page's section, the guide's links and pictures are all there, and the find
// field finds, goes round the end and says when a text is nowhere.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/help_window.hpp"
#include "app/menu_bar.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

namespace {

using zv::wizard::Page;

class HelpWindowTest : public zv::test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The bar goes on the window, and the help menu is made with the window as its parent, so
        // the window frees both.
        zv::app::AppMenuBar* bar = zv::app::MenuBar1();
        window->setMenuBar(bar);                              // the window owns it
        helpMenu = new zv::app::HelpMenu(bar, window.get());  // the window's child
    }
    void TearDown() override {
        // `helpWindow()` is null when no test opened the guide, and deleting null does nothing.
        delete helpMenu->helpWindow();
        WindowFixture::TearDown();
    }

    // A file that fails to open records a test failure and yields empty text.
    static QString guideText() {
        QFile file(zv::app::guideFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << zv::app::guideFile().toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // Where the block holding `anchor` starts, in the browser's viewport.
    static int anchorTopInView(QTextBrowser* browser, const QString& anchor) {
        // Every fragment of every block is searched for the anchor name. The result is the block's
        // top minus the scroll offset: negative means the heading is above the view, and at least
        // the viewport's height means it is below.
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorNames().contains(anchor))
                    return static_cast<int>(browser->document()->documentLayout()->blockBoundingRect(block).top()) -
                           browser->verticalScrollBar()->value();
        // When the anchor is absent, a failure is recorded and -1 returned, which the caller's
        // range check also rejects.
        ADD_FAILURE() << "no anchor " << anchor.toStdString() << " in the guide";
        return -1;
    }

    zv::app::HelpMenu* helpMenu = nullptr;  // the window's
};

TEST_F(HelpWindowTest, F1OnEveryPageOpensTheGuideAtThatPagesSection) {
    window->activateWindow();
    // F1 is only sent after the window is active, so the key reaches the window's shortcut.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    std::set<QString> sections;
    for (int index = 0; index < zv::wizard::kPageCount; ++index) {
        const Page page = static_cast<Page>(index);
        SCOPED_TRACE(::testing::Message() << page);
        // The current state is copied and only its page changed, so each page can be shown without
        // stepping through the wizard.
        zv::wizard::WizardState state = window->wizard().state();
        state.page = page;
        window->wizard().restoreState(state);
        ASSERT_EQ(pageShown(), page);

        QTest::keyClick(window.get(), Qt::Key_F1);
        zv::app::HelpWindow* help = helpMenu->helpWindow();
        ASSERT_NE(help, nullptr) << "F1 opened no guide";
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->section(), zv::app::guideSection(page));
        // `insert` returns false in `.second` for a section already seen, so each page must have
        // its own section.
        EXPECT_TRUE(sections.insert(help->section()).second) << "two pages share a section";
        // The section's heading is in view, and the window has not merely
        // stayed where an earlier F1 left it.
        const int top = anchorTopInView(help->browser(), zv::app::guideSection(page));
        EXPECT_GE(top, 0);
        EXPECT_LT(top, help->browser()->viewport()->height());
        // Showing an empty section between pages means the next page's in-view check cannot pass
        // from where this one left the view.
        help->showSection({});
        // Back in the main window for the next page, as after a click on it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
}

TEST_F(HelpWindowTest, TheHelpMenuStartsWithTheGuideOnF1AndKeepsAbout) {
    auto* menu = window->menuBar()->findChild<QMenu*>("HelpMenu");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), "HelpGuideMenuItem");
    EXPECT_EQ(items[0]->text().remove('&'), "Zelvars Help");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(items[1]->objectName(), "AboutMenuItem");

    // Triggering the first item must open the guide window, with the guide loaded rather than a
    // missing-guide notice.
    items[0]->trigger();
    ASSERT_NE(helpMenu->helpWindow(), nullptr);
    EXPECT_EQ(helpMenu->helpWindow()->windowTitle(), "Zelvars Help");
    EXPECT_FALSE(helpMenu->helpWindow()->browser()->toPlainText().contains("The guide is missing"));
}

TEST_F(HelpWindowTest, EveryLinkOfTheGuideLeadsToAnAnchorAndEveryPictureIsThere) {
    const QString html = guideText();
    std::set<QString> anchors;
    // Every `name` attribute is collected as an anchor, and each page's section must be among
    // them.
    for (const auto& m : QRegularExpression("name=\"([^\"]+)\"").globalMatch(html)) anchors.insert(m.captured(1));
    for (int index = 0; index < zv::wizard::kPageCount; ++index)
        EXPECT_TRUE(anchors.count(zv::app::guideSection(static_cast<Page>(index))))
            << "no section for " << static_cast<Page>(index);
    int links = 0;
    // Only links inside the guide, starting with "#", are checked; each must name a collected
    // anchor.
    for (const auto& m : QRegularExpression("href=\"#([^\"]+)\"").globalMatch(html)) {
        ++links;
        EXPECT_TRUE(anchors.count(m.captured(1))) << "a link to the missing anchor " << m.captured(1).toStdString();
    }
    // The lower bounds on links and pictures stop the test passing when a pattern matches nothing.
    EXPECT_GT(links, 20);
    const QDir folder = QFileInfo(zv::app::guideFile()).dir();
    int pictures = 0;
    for (const auto& m : QRegularExpression("<img src=\"([^\"]+)\"").globalMatch(html)) {
        ++pictures;
        // Picture paths are relative to the guide's own folder.
        const QImage picture(folder.filePath(m.captured(1)));
        EXPECT_FALSE(picture.isNull()) << "the guide's picture " << m.captured(1).toStdString() << " is missing";
        EXPECT_GE(picture.width(), 300) << m.captured(1).toStdString();
    }
    EXPECT_GE(pictures, 10);
}

TEST_F(HelpWindowTest, FindGoesFromPlaceToPlaceRoundTheEndAndSaysWhenATextIsNowhere) {
    zv::app::HelpWindow* help = helpMenu->open();
    QLineEdit* field = help->findField();
    auto* status = help->findChild<QLabel*>("HelpFindStatus");
    ASSERT_NE(status, nullptr);

    // Typing searches from the top of the guide, so the first match is the earliest place.
    QTest::keyClicks(field, "mustering");
    const QTextCursor first = help->browser()->textCursor();
    EXPECT_EQ(first.selectedText().toLower(), "mustering") << "typing finds from the top";
    QTest::keyClick(field, Qt::Key_Return);
    const QTextCursor second = help->browser()->textCursor();
    EXPECT_EQ(second.selectedText().toLower(), "mustering");
    EXPECT_GT(second.position(), first.position()) << "Return finds the next place";
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(help->browser()->textCursor().position(), first.position()) << "Shift+Return the one before";

    // Round the end: from the last place, the next is the first again.
    int guard = 0;
    int last = first.position();
    while (guard++ < 200) {
        ASSERT_TRUE(help->findNext());
        const int at = help->browser()->textCursor().position();
        if (at <= last) break;
        last = at;
    }
    EXPECT_EQ(help->browser()->textCursor().position(), first.position());
    // Going round the end leaves the status line empty; only a text found nowhere sets it.
    EXPECT_TRUE(status->text().isEmpty());

    field->clear();
    QTest::keyClicks(field, "qqzzy");
    // A text absent from the guide makes `findNext` return false and sets the status to "Not
    // found".
    EXPECT_FALSE(help->findNext());
    EXPECT_EQ(status->text(), "Not found");
}

}  // namespace
