// The character document the main window shows: each view that follows it
// hears every change once, after the page panel shows it; a reset is told
// while the old character is still on screen; its guard decides whether a
// Roll or a close goes ahead; the window's title and marker follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;

namespace {

class Document : public WindowFixture {};

TEST_F(Document, EveryFollowerHearsEachChangeOnceAfterThePanelShowsIt) {
    // Two followers, as the keeper and the odds view are.
    std::vector<std::string> heard;
    QObject first;
    auto* second = new QObject;
    for (auto [who, name] : {std::pair<QObject*, const char*>{&first, "first"}, {second, "second"}})
        QObject::connect(document.get(), &qt::CharacterDocument::changed, who, [&, name = std::string(name)] {
            heard.push_back(name);
            EXPECT_EQ(pageShown(), window->wizard().page()) << name << " heard before the panel showed the change";
        });

    serveATerm();
    ASSERT_FALSE(heard.empty());
    ASSERT_EQ(heard.size() % 2, 0u);
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], i % 2 ? "second" : "first") << "call " << i << ": each change once, to each in turn";

    // A follower that goes stops hearing; the others hear on.
    delete second;
    heard.clear();
    rollInWindow({});
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(heard, std::vector<std::string>(heard.size(), "first"));
}

TEST_F(Document, AResetIsToldWhileTheOldCharacterIsStillShown) {
    rollInWindow({.str = 2});
    int resets = 0;
    std::string strengthShown, logShown;
    QObject::connect(document.get(), &qt::CharacterDocument::aboutToReset, window.get(), [&] {
        ++resets;
        strengthShown = fieldText("StrText");
        logShown = Module1::LogText(session);
    });

    rollInWindow({.str = 12});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(strengthShown, "2") << "the header still held the old character";
    EXPECT_NE(logShown.find("Strength=2\n"), std::string::npos) << "and so did the log";
    const std::vector<std::string> log = windowLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Age=18") << "the new character's log starts afresh";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Strength=2"), 0);
    EXPECT_EQ(fieldText("StrText"), "C");

    // Closing the window wipes the character too, and says so first.
    window->close();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(strengthShown, "C");
    EXPECT_EQ(Module1::GetInt(session, key::kStrength), 0);
}

// Stands in for the character keeper: says yes or no, and counts the questions.
struct Guard : qt::CharacterGuard {
    bool answer = true;
    int asked = 0;
    bool mayClose() override { return ++asked, answer; }
    bool mayRoll() override { return ++asked, answer; }
};

TEST_F(Document, RollAndCloseGoAheadOnlyWhereTheGuardLetsThem) {
    const struct {
        const char* what;
        std::optional<bool> answer;  // none: no guard at all
    } cases[] = {{"no guard", std::nullopt}, {"a guard that lets go", true}, {"a guard that keeps", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dropWindow();
        makeWindow();
        window->show();
        rollInWindow({.str = 2});
        Guard guard;
        if (c.answer) {
            guard.answer = *c.answer;
            document->setGuard(&guard);
        }
        const bool goesAhead = c.answer.value_or(true);

        script({T(12), T(7), T(7), T(7), T(7), T(7)});
        click("UPPButton");
        EXPECT_EQ(fieldText("StrText"), goesAhead ? "C" : "2");
        if (!goesAhead) {
            EXPECT_EQ(dice.remaining(), 12u) << "no die rolled for a Roll kept back";
            while (dice.remaining() > 0) dice.rollDie();
        }
        EXPECT_EQ(window->close(), goesAhead);
        EXPECT_EQ(window->isVisible(), !goesAhead);
        EXPECT_EQ(Module1::GetInt(session, key::kStrength), goesAhead ? 0 : 2);
        EXPECT_EQ(guard.asked, c.answer ? 2 : 0);
        document->setGuard(nullptr);
    }
}

TEST_F(Document, TheWindowsTitleAndMarkerFollowTheDocument) {
    EXPECT_EQ(window->windowTitle(), "Zelvars") << "nobody has named the character yet";
    int told = 0;
    QObject::connect(document.get(), &qt::CharacterDocument::modifiedChanged, window.get(), [&] { ++told; });
    const struct {
        const char* title;
        bool modified;
        const char* shown;
        int toldSoFar;
    } steps[] = {
        {"Untitled", false, "Untitled[*] - Zelvars", 0},
        {"Ilsa Varn", true, "Ilsa Varn[*] - Zelvars", 1},
        {"Ilsa Varn", true, "Ilsa Varn[*] - Zelvars", 1},  // no change, nothing told
        {"A [*] name", false, "A [*][*] name[*] - Zelvars", 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.title);
        document->setTitle(step.title);
        document->setModified(step.modified);
        EXPECT_EQ(window->windowTitle(), step.shown);
        EXPECT_EQ(window->isWindowModified(), step.modified);
        EXPECT_EQ(told, step.toldSoFar);
    }
}

}  // namespace
