// The skill browser: its list rebuilt on each activation, sorted and without
// repeats, and the description following the selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <memory>

#include "dialogs/skill_browser.hpp"
#include "rules/rules_tables.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"
#include "tests/support/core_fixture.hpp"

namespace {

// Each case pairs an input with the list SortedSkillNames must return. An empty input gives an
// empty list. "medic" and "Medic" compare equal when case is ignored, so only the spelling met
// first ("medic") stays. "Vacc Suit" and "vacc suit" collapse the same way to "Vacc Suit", and
// "Vacc" sorts ahead of it because it is a prefix of it.
TEST(SortedSkillNamesTest, SortsIgnoringCaseAndKeepsEachNameOnce) {
    const struct {
        std::vector<std::string> in, out;
    } cases[] = {
        {{}, {}},
        {{"Pilot", "Medic", "Admin"}, {"Admin", "Medic", "Pilot"}},
        {{"medic", "Carousing", "Medic", "Brawling"}, {"Brawling", "Carousing", "medic"}},
        {{"Vacc Suit", "Vacc", "vacc suit"}, {"Vacc", "Vacc Suit"}},
    };
    for (const auto& c : cases) EXPECT_EQ(zv::dialogs::SortedSkillNames(c.in), c.out);
}

class SkillBrowserTest : public zv::test::CoreFixture {
protected:
    // Reads the rows top to bottom, so comparing the result with an expected QStringList checks
    // the order as well as the names.
    static QStringList rows(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
        return texts;
    }
    // Waits until the window manager reports `w` as active. The ASSERT only ends this helper; the
    // test that called it goes on after a failed wait.
    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

// Equal minimum and maximum sizes make the window fixed at 401×224. The flags offer minimize and
// close but no maximize, and no button could change that size anyway.
TEST_F(SkillBrowserTest, LayoutAsDrawn) {
    zv::dialogs::SkillBrowser browser(session);
    EXPECT_EQ(browser.windowTitle(), "Skills");
    EXPECT_EQ(browser.size(), QSize(401, 224));
    EXPECT_EQ(browser.minimumSize(), browser.maximumSize());
    EXPECT_TRUE(browser.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(browser.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(browser.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto* list = browser.findChild<QListWidget*>("SkillsListbox");
    auto* text = browser.findChild<QTextEdit*>("SkillsTextArea1");
    ASSERT_TRUE(list && text);
    EXPECT_EQ(list->geometry(), QRect(20, 14, 175, 190));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(text->geometry(), QRect(214, 14, 167, 190));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(SkillBrowserTest, EveryActivationRebuildsTheListSortedWithoutRepeats) {
    // A second spelling of an existing skill must not show up as a second row.
    execOn(rulesPath, "INSERT INTO Skills VALUES ('medic', 'Second row of the same skill.', '')");
    // The session already holds the inserted 'medic' row next to the table's own Medic before the
    // browser is built.
    zv::dialogs::SkillBrowser browser(session);
    auto* list = browser.findChild<QListWidget*>("SkillsListbox");
    EXPECT_EQ(list->count(), 0);  // nothing before the window is first active

    // The expected rows come from SortedSkillNames over the session's own skills. The test
    // therefore checks that the browser uses that sort and those names, not any fixed list.
    const QStringList expected = [this] {
        QStringList names;
        for (const std::string& name : zv::dialogs::SortedSkillNames(Module1::GetAllSkills(session)))
            names << QString::fromStdString(name);
        return names;
    }();
    // More than 30 names keeps a short or empty expected list from letting the comparison pass
    // without content.
    ASSERT_GT(expected.size(), 30);
    // Exactly one name matching "medic" in any case shows that the extra row inserted above was
    // folded into the existing skill.
    EXPECT_EQ(expected.filter("medic", Qt::CaseInsensitive).size(), 1);

    // A second shown window lets the loop move activation away and back. In round 1 the list is
    // rebuilt over rows already present, so rows added without clearing would no longer equal
    // `expected`.
    QWidget elsewhere;
    elsewhere.show();
    browser.show();
    for (int round = 0; round < 2; ++round) {
        activate(&browser);
        EXPECT_EQ(rows(list), expected) << "activation " << round;
        activate(&elsewhere);
    }
}

TEST_F(SkillBrowserTest, SelectionShowsTheDescription) {
    // An empty description, so that one case below selects a skill whose text is empty.
    execOn(rulesPath, "INSERT INTO Skills VALUES ('Zero-G Dancing', '', '')");
    zv::dialogs::SkillBrowser browser(session);
    browser.show();
    activate(&browser);
    auto* list = browser.findChild<QListWidget*>("SkillsListbox");
    auto* text = browser.findChild<QTextEdit*>("SkillsTextArea1");
    // Before anything is selected, the description area is empty.
    EXPECT_TRUE(text->toPlainText().isEmpty());

    const struct {
        const char* skill;
        bool described;
    } cases[] = {{"Medic", true}, {"Zero-G Dancing", false}, {"Astrogation", true}};
    for (const auto& c : cases) {
        const auto found = list->findItems(c.skill, Qt::MatchExactly);
        // Exactly one row per name; a repeated skill would fail here before its description is
        // checked.
        ASSERT_EQ(found.size(), 1) << c.skill;
        list->setCurrentItem(found.first());
        // The text is compared with what GetSkillDescription returns for the same session, so the
        // test does not depend on the wording of the rules.
        EXPECT_EQ(text->toPlainText().toStdString(), Module1::GetSkillDescription(session, c.skill));
        EXPECT_EQ(text->toPlainText().isEmpty(), !c.described) << c.skill;
    }

    // Clearing the selection must also clear the description; it may not keep the last one shown.
    list->clearSelection();
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST_F(SkillBrowserTest, ReactivationKeepsTheSkillBeingRead) {
    zv::dialogs::SkillBrowser browser(session);
    QWidget elsewhere;
    elsewhere.show();
    browser.show();
    activate(&browser);
    auto* list = browser.findChild<QListWidget*>("SkillsListbox");
    auto* text = browser.findChild<QTextEdit*>("SkillsTextArea1");
    // "Pilot" is chosen while the browser is active, then activation leaves and comes back, which
    // rebuilds the list.
    list->setCurrentItem(list->findItems("Pilot", Qt::MatchExactly).first());

    activate(&elsewhere);
    activate(&browser);
    // After the rebuild, the same skill is still the single selected row, and its description is
    // still shown.
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(), "Pilot");
    EXPECT_EQ(text->toPlainText().toStdString(), Module1::GetSkillDescription(session, "Pilot"));
}

TEST_F(SkillBrowserTest, UnreadableRulesLeaveTheListEmptyAndAreReported) {
    // Without the Skills table, reading the skills fails. The list must stay empty, and the
    // failure must appear in the fixture's failures().
    execOn(rulesPath, "DROP TABLE Skills");
    zv::dialogs::SkillBrowser browser(session);
    browser.show();
    activate(&browser);
    EXPECT_EQ(browser.findChild<QListWidget*>("SkillsListbox")->count(), 0);
    EXPECT_FALSE(failures().empty());
}

// The browser reads the rules of the session it is given, not those of the
// session the code around it plays in.
TEST_F(SkillBrowserTest, ListsAndDescribesTheSkillsOfItsOwnSession) {
    // A copy of the test's rules file that gets one extra skill. Only the second session, built
    // over the copy, can list it.
    const std::filesystem::path otherRules = folder / "other.rsd";
    std::filesystem::copy_file(rulesPath, otherRules);
    execOn(otherRules, "INSERT INTO Skills VALUES ('Zero-G Dancing', 'Moving well without weight.', '')");
    zv::store::Session other(std::make_unique<zv::store::PlainStore>(), otherRules.string());
    const struct {
        const char* name;
        zv::store::Session* session;
        bool listed;
    } cases[] = {{"its own", &other, true}, {"the test's", &session, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zv::dialogs::SkillBrowser browser(*c.session);
        browser.show();
        activate(&browser);
        auto* list = browser.findChild<QListWidget*>("SkillsListbox");
        const auto found = list->findItems("Zero-G Dancing", Qt::MatchExactly);
        ASSERT_EQ(found.size(), c.listed ? 1 : 0);
        // Both browsers still list the shared base skills, so the row missing from the test's
        // session is not down to an empty list.
        EXPECT_GT(list->count(), 30);
        // Where the skill is not listed there is no row to select, so the description check
        // applies only to `other`.
        if (!c.listed) continue;
        list->setCurrentItem(found.first());
        EXPECT_EQ(browser.findChild<QTextEdit*>("SkillsTextArea1")->toPlainText(), "Moving well without weight.");
    }
}

}  // namespace
