// The odds shown for a page's choices: each equals the share of dice
// outcomes that succeed, counted here outcome by outcome, and working them
// out changes nothing of the career.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "odds/dice_walk.hpp"
#include "odds/page_odds.hpp"
#include "rules/assignment.hpp"
#include "rules/module_state.hpp"
#include "rules/terms.hpp"
#include "rules/rules_tables.hpp"
#include "store/resource_files.hpp"
#include "store/store_keys.hpp"
#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::rules;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// The share of the 36 ordered pairs of dice for which `hit` holds.
double shareOfPairs(const std::function<bool(int total)>& hit) {
    int hits = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) hits += hit(a + b) ? 1 : 0;
    return hits / 36.0;
}

const odds::ControlOdds& control(const odds::PageOdds& odds, std::optional<ChoiceGroup> group, int index,
                                 std::optional<CheckBox> box = std::nullopt) {
    for (const auto& c : odds.controls)
        if (c.group == group && c.index == index && c.box == box) return c;
    static const odds::ControlOdds none;
    ADD_FAILURE() << "no odds for that control";
    return none;
}

class Odds : public WizardFixture {};

TEST(DiceWalk, WalksEveryPathOnceWithItsOwnChance) {
    // A path that stops after one die (a 1) and the others after two: 1/6 +
    // 5 x 6 x 1/36 = 1 in all, 31 paths.
    odds::DiceWalk walk({}, 2);
    int paths = 0;
    double total = 0;
    do {
        walk.startPath();
        const int first = walk.rollDie();
        if (first != 1) walk.rollDie();
        ++paths;
        total += walk.weight();
    } while (walk.nextPath());
    EXPECT_EQ(paths, 31);
    EXPECT_DOUBLE_EQ(total, 1.0);

    odds::DiceWalk capped({4, 4}, 1);
    capped.startPath();
    EXPECT_EQ(capped.rollDie(), 4);
    EXPECT_EQ(capped.rollDie(), 4);
    EXPECT_EQ(capped.rollDie(), 1);
    EXPECT_THROW(capped.rollDie(), odds::WalkEnd);
    EXPECT_DOUBLE_EQ(capped.weight(), 1.0 / 6);
    EXPECT_EQ(capped.dice(), (std::vector<int>{4, 4, 1}));
}

// A roll that does not fit in the dice left ends the path before its first
// die, so where a path stopped is always between two rolls.
TEST(DiceWalk, StopsOnlyBetweenRolls) {
    const struct {
        int depth;
        std::vector<int> rolls;  // the dice of each roll the action makes
        int rolled;              // walked dice a path rolls before it stops
        bool stops;
    } cases[] = {
        {3, {2, 2}, 2, true},     // the second pair would be cut after one die
        {4, {2, 2}, 4, false},    // both pairs fit
        {2, {1, 2}, 1, true},     // a single die, then a pair that does not fit
        {2, {1, 1, 1}, 2, true},  // single dice fit one by one
    };
    for (const auto& c : cases) {
        odds::DiceWalk walk({}, c.depth);
        walk.startPath();
        bool stopped = false;
        try {
            for (int dice : c.rolls) {
                walk.startRoll(dice);
                for (int i = 0; i < dice; ++i) walk.rollDie();
            }
        } catch (const odds::WalkEnd&) {
            stopped = true;
        }
        EXPECT_EQ(stopped, c.stops) << c.depth;
        EXPECT_EQ(walk.dice().size(), static_cast<size_t>(c.rolled)) << c.depth;
        EXPECT_DOUBLE_EQ(walk.weight(), std::pow(1.0 / 6, c.rolled)) << c.depth;
    }
}

TEST_F(Odds, CollegeAndEnlistmentMatchTheDiceOutcomesThatSucceed) {
    const Characteristics cases[] = {
        {7, 7, 7, 7, 7, 7},   // no modifier anywhere
        {8, 7, 7, 9, 10, 7},  // every modifier
        {5, 7, 7, 5, 9, 7},   // admission +2, graduation without, enlistment without
        {9, 7, 7, 6, 12, 7},  // honours +1, enlistment +3
    };
    for (const Characteristics& c : cases) {
        rollCharacter(c);
        ASSERT_EQ(wizard.page(), Page::College);
        const odds::PageOdds odds = odds::oddsForPage(wizard);

        const double admission = shareOfPairs([&](int t) { return t + (c.edu >= 9 ? 2 : 0) >= 9; });
        const double graduation = admission * shareOfPairs([&](int t) { return t + (c.intl >= 8 ? 2 : 0) >= 7; });
        const double honours = graduation * shareOfPairs([&](int t) { return t + (c.edu >= 10 ? 1 : 0) >= 10; });
        const auto& college = control(odds, ChoiceGroup::College, 0).figures;
        EXPECT_DOUBLE_EQ(college.at("admission"), admission) << c.edu;
        EXPECT_DOUBLE_EQ(college.at("graduation"), graduation) << c.intl;
        EXPECT_DOUBLE_EQ(college.at("honours"), honours) << c.edu;

        const double enlistment =
            shareOfPairs([&](int t) { return t + (c.intl >= 6 ? 1 : 0) + (c.str >= 8 ? 2 : 0) >= 7; });
        const auto& enlist = control(odds, ChoiceGroup::College, 1).figures;
        EXPECT_DOUBLE_EQ(enlist.at("enlistment"), enlistment) << c.intl << " " << c.str;
        EXPECT_DOUBLE_EQ(enlist.at("drafted if it fails"), 1.0 / 6);
        EXPECT_NE(odds.line.find("admission " + odds::percent(admission)), std::string::npos) << odds.line;
    }
}

// An administrator's duty roll, with and without +2, then the duty's
// survival (injury on the target itself), promotion and skill rolls.
TEST_F(Odds, TheDutyAheadMatchesTheDiceOutcomesWithAndWithoutPlusTwo) {
    const char* duties[] = {"War Mission", "Training", "Base",    "Training", "Routine",        "Routine",
                            "Base",        "Mission",  "Mission", "Mission",  "Special Mission"};
    for (const int intelligence : {7, 10}) {
        setCareer("Administration", 1, 2, true, true, 1);
        Module1::SaveInt(session, key::kIntelligence, intelligence);
        Module1::Term(session).promoted = false;
        enterPage(Page::DutyDM);
        ASSERT_EQ(wizard.page(), Page::DutyDM);
        const odds::PageOdds pageOdds = odds::oddsForPage(wizard);
        const auto& figures = control(pageOdds, std::nullopt, -1, CheckBox::DutyDM).figures;

        const int modifier = intelligence >= 9 ? 1 : 0;
        for (const bool plusTwo : {false, true}) {
            double survival = 0, injury = 0, promotion = 0, skill = 0;
            for (int a = 1; a <= 6; ++a)
                for (int b = 1; b <= 6; ++b) {
                    int roll = a + b;
                    if (plusTwo && roll != 2) roll = std::min(roll + 2, 12);
                    const std::string duty = duties[roll - 2];
                    const int survive = *rules::survivalTarget(session, "Administration", duty);
                    const int promote = *rules::promotionTarget(session, "Administration", duty);
                    const int learn = *rules::skillsTarget(session, "Administration", duty);
                    survival += shareOfPairs([&](int t) { return t + modifier >= survive; }) / 36;
                    injury += shareOfPairs([&](int t) { return t + modifier == survive; }) / 36;
                    promotion += (promote == 0 ? 0 : shareOfPairs([&](int t) { return t >= promote; })) / 36;
                    skill += (learn == 0 ? 0 : learn == -1 ? 1 : shareOfPairs([&](int t) { return t >= learn; })) / 36;
                }
            const std::string prefix = plusTwo ? "with +2 " : "";
            EXPECT_NEAR(figures.at(prefix + "survival"), survival, 1e-12) << prefix << intelligence;
            EXPECT_NEAR(figures.at(prefix + "injury"), injury, 1e-12) << prefix << intelligence;
            EXPECT_NEAR(figures.at(prefix + "promotion"), promotion, 1e-12) << prefix << intelligence;
            EXPECT_NEAR(figures.at(prefix + "skill"), skill, 1e-12) << prefix << intelligence;
        }
        EXPECT_LT(figures.at("survival"), 1.0);
    }
}

// The chance, over the 36 pairs of dice given to the career in turn, that
// `rule` (a rule called with those dice) gives true; `value` weighs each.
double overPairs(ScriptedDice& dice, const std::function<double()>& rule) {
    double sum = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) {
            dice.dice({a, b});
            sum += rule();
            while (dice.remaining() > 0) dice.rollDie();
        }
    return sum / 36;
}

// The duty page never shows a promotion the year cannot give: only in the
// bureaucracy, an administrator once a term, and below the highest rank.
// Each case stops exactly one of these and shows 0, with and without +2.
TEST_F(Odds, PromotionIsZeroWhereTheYearCannotPromote) {
    const struct {
        const char* why;
        const char* office;
        bool bureaucracy, promoted;
        int rank;
        bool possible;
    } cases[] = {
        {"may be promoted", "Administration", true, false, 1, true},
        {"field service", "Survey", false, false, 1, false},
        {"promoted this term", "Administration", true, true, 1, false},
        {"highest rank", "Administration", true, false, kHighestRank, false},
        {"one below the highest", "Administration", true, false, kHighestRank - 1, true},
    };
    for (const auto& c : cases) {
        setCareer(c.office, 2, 2, c.bureaucracy, true, c.rank);
        Module1::Term(session) = TermState{};
        Module1::Term(session).promoted = c.promoted;
        enterPage(Page::DutyDM);
        ASSERT_EQ(wizard.page(), Page::DutyDM) << c.why;
        const odds::PageOdds pageOdds = odds::oddsForPage(wizard);
        const auto& figures = control(pageOdds, std::nullopt, -1, CheckBox::DutyDM).figures;
        for (const char* prefix : {"", "with +2 "}) {
            if (c.possible) {
                EXPECT_GT(figures.at(std::string(prefix) + "promotion"), 0.1) << c.why << " " << prefix;
            } else {
                EXPECT_EQ(figures.at(std::string(prefix) + "promotion"), 0.0) << c.why << " " << prefix;
            }
            // Whatever the promotion, the year still has its survival roll.
            EXPECT_GT(figures.at(std::string(prefix) + "survival"), 0.5) << c.why << " " << prefix;
        }
        if (!c.possible) {
            EXPECT_NE(pageOdds.line.find("if you survive: promotion 0%"), std::string::npos) << pageOdds.line;
        }
    }
}

// A field-service administrator's duty roll may give "Transfer". Offered for
// the first time, the page stops for the answer: that share is the offer and
// the other figures count the years that run on. Offered before, it moves
// the character at once, and the year's rolls happen in the new office with
// a duty of the bureaucracy's table: those paths count like every other.
TEST_F(Odds, AFieldServiceAdministratorsYearCountsEveryPathOfATransfer) {
    const std::string home = "Communications";
    for (const bool offeredBefore : {false, true}) {
        setCareer(home, 1, 2, false, true, 1);
        Module1::SaveInt(session, key::kIntelligence, 10);
        Module1::Term(session) = TermState{};
        Module1::Term(session).transfer = offeredBefore;
        enterPage(Page::DutyDM);
        ASSERT_EQ(wizard.page(), Page::DutyDM);
        const odds::PageOdds pageOdds = odds::oddsForPage(wizard);
        const auto& figures = control(pageOdds, std::nullopt, -1, CheckBox::DutyDM).figures;

        // Each duty of an office: survival, injury and, if the character
        // survives, promotion and skill, through the rules themselves.
        struct Year {
            double survive, injured, promotion, skill;
        };
        auto yearIn = [&](const std::string& office, const std::string& duty) {
            Year y{};
            y.survive = overPairs(dice, [&] { return Module1::GetSurvival(session, office, duty) != 0 ? 1.0 : 0.0; });
            y.injured = overPairs(dice, [&] { return Module1::GetSurvival(session, office, duty) == -1 ? 1.0 : 0.0; });
            const bool bureaucracy = Module1::GetBool(session, key::kBureaucracy);
            y.promotion =
                bureaucracy ? overPairs(dice, [&] { return Module1::GetPromotion(session, office, duty) ? 1.0 : 0.0; })
                            : 0;
            y.skill = overPairs(dice, [&] { return Module1::GetSkill(session, office, duty) ? 1.0 : 0.0; });
            return y;
        };
        // The transfer: an office of the bureaucracy, then its duty table
        // without the +2.
        Module1::SaveBool(session, key::kBureaucracy, true);
        std::map<std::string, double> offices;
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) {
                dice.dice({a, b});
                offices[Module1::GetOffice(session)] += 1.0 / 36;
            }
        Year transferred{};
        for (const auto& [office, share] : offices)
            for (int a = 1; a <= 6; ++a)
                for (int b = 1; b <= 6; ++b) {
                    const Year y = yearIn(office, Module1::GetDutyAssignment(session, a + b));
                    const double weight = share / 36;
                    transferred.survive += weight * y.survive;
                    transferred.injured += weight * y.injured;
                    transferred.promotion += weight * y.promotion;
                    transferred.skill += weight * y.skill;
                }
        Module1::SaveBool(session, key::kBureaucracy, false);

        for (const bool plusTwo : {false, true}) {
            double offer = 0;
            Year expected{};
            for (int a = 1; a <= 6; ++a)
                for (int b = 1; b <= 6; ++b) {
                    int roll = a + b;
                    if (plusTwo && roll != 2) roll = std::min(roll + 2, 12);
                    const std::string duty = Module1::GetDutyAssignment(session, roll);
                    const Year y = duty == "Transfer" ? transferred : yearIn(home, duty);
                    if (duty == "Transfer" && !offeredBefore) {
                        offer += 1.0 / 36;
                        continue;
                    }
                    expected.survive += y.survive / 36;
                    expected.injured += y.injured / 36;
                    expected.promotion += y.promotion / 36;
                    expected.skill += y.skill / 36;
                }
            const double runsOn = 1 - offer;
            const std::string prefix = plusTwo ? "with +2 " : "";
            const std::string where = prefix + (offeredBefore ? "offered before" : "first offer");
            EXPECT_NEAR(figures.at(prefix + "transfer offer"), offer, 1e-12) << where;
            EXPECT_NEAR(figures.at(prefix + "survival"), expected.survive / runsOn, 1e-12) << where;
            EXPECT_NEAR(figures.at(prefix + "injury"), expected.injured / runsOn, 1e-12) << where;
            EXPECT_NEAR(figures.at(prefix + "promotion"), expected.promotion / runsOn, 1e-12) << where;
            EXPECT_NEAR(figures.at(prefix + "skill"), expected.skill / runsOn, 1e-12) << where;
            if (offeredBefore) {
                EXPECT_GT(figures.at(prefix + "promotion"), 0.0) << where;
            }
        }
    }
}

TEST_F(Odds, ReenlistmentReassignmentAndCashMatchTheirTables) {
    setCareer("Survey", 2, 4);
    enterPage(Page::Reenlist);
    ASSERT_EQ(wizard.page(), Page::Reenlist);
    odds::PageOdds odds = odds::oddsForPage(wizard);
    EXPECT_DOUBLE_EQ(control(odds, ChoiceGroup::Reenlist, 0).figures.at("forced to muster out"), 1.0 / 36);
    EXPECT_DOUBLE_EQ(control(odds, ChoiceGroup::Reenlist, 0).figures.at("reenlistment"), 35.0 / 36);
    EXPECT_DOUBLE_EQ(control(odds, ChoiceGroup::Reenlist, 1).figures.at("mustering out denied"), 1.0 / 36);

    // Reassignment: the office roll, outcome by outcome, through the rule itself.
    for (const bool bureaucracy : {false, true}) {
        setCareer(bureaucracy ? "Operations" : "Survey", 2, 1, bureaucracy);
        enterPage(Page::OfficeReassign);
        ASSERT_EQ(wizard.page(), Page::OfficeReassign);
        odds = odds::oddsForPage(wizard);
        int other = 0;
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) {
                dice.dice({a, b});
                other += Module1::GetOffice(session) != (bureaucracy ? "Operations" : "Survey") ? 1 : 0;
            }
        EXPECT_DOUBLE_EQ(control(odds, std::nullopt, -1, CheckBox::OfficeReassign).figures.at("another office"),
                         other / 36.0);
    }

    // Cash: one die, one more with Gambling.
    for (const bool gambler : {false, true}) {
        setCareer("Survey", 3, 4);
        if (gambler) Module1::AddSkill(session, "Gambling");
        enterPage(Page::Muster);
        ASSERT_EQ(wizard.page(), Page::Muster);
        odds = odds::oddsForPage(wizard);
        double cash = 0;
        for (int die = 1; die <= 6; ++die)
            cash += rules::cashBenefit(session, die + (gambler ? 1 : 0)).value_or(0) / 6.0;
        EXPECT_DOUBLE_EQ(control(odds, ChoiceGroup::Muster, 1).figures.at("expected cash"), cash) << gambler;
        double material = 0;
        for (const auto& [benefit, chance] : control(odds, ChoiceGroup::Muster, 0).figures) material += chance;
        EXPECT_DOUBLE_EQ(material, 1.0);
    }
}

// Everything the career can see, before and after the odds of its page.
struct Seen {
    std::string log, header;
    std::vector<std::string> skills, benefits;
    std::vector<int> values;
    std::string duty, skillSelection, newOffice;
    bool transfer, promoted, promotionSkill, firstTerm;
    Page page{};
    size_t diceLeft;
    std::string storeFile, rulesFile;
    bool operator==(const Seen&) const = default;
};

TEST_F(Odds, WorkingThemOutChangesNothingOfTheCareer) {
    auto seen = [&] {
        Seen s;
        s.log = Module1::LogText(session);
        for (int f = 0; f <= static_cast<int>(HeaderField::Term); ++f) s.header += header().text(HeaderField(f)) + "|";
        s.skills = Module1::GetSkills(session);
        s.benefits = Module1::GetBenefits(session);
        for (const char* key : {key::kStrength, key::kEducation, key::kIntelligence, key::kAge, key::kTerm,
                                key::kAssignment, key::kRank, key::kCash})
            s.values.push_back(Module1::GetInt(session, key));
        s.duty = Module1::Term(session).dutyAssignment;
        s.skillSelection = Module1::Term(session).skillSelection;
        s.newOffice = Module1::Term(session).newOffice;
        s.transfer = Module1::Term(session).transfer;
        s.promoted = Module1::Term(session).promoted;
        s.promotionSkill = Module1::Term(session).promotionSkill;
        s.firstTerm = Module1::Term(session).firstTerm;
        s.page = wizard.page();
        s.diceLeft = dice.remaining();
        s.storeFile = Module1::chardbFile;
        s.rulesFile = Module1::staticdbFile;
        return s;
    };
    const std::function<void()> setUps[] = {
        [&] {
            rollCharacter({8, 7, 7, 9, 10, 7});
        },
        [&] {
            setCareer("Administration", 1, 2, true, true, 1);
            Module1::Term(session).dutyAssignment = "";
            Module1::Term(session).promoted = true;
            enterPage(Page::DutyDM);
        },
        [&] {
            setCareer("Survey", 2, 4);
            enterPage(Page::Reenlist);
        },
        [&] {
            setCareer("Survey", 2, 1);
            enterPage(Page::OfficeReassign);
        },
        [&] {
            setCareer("Survey", 3, 4);
            Module1::AddSkill(session, "Gambling");
            enterPage(Page::Muster);
        },
    };
    for (const auto& setUp : setUps) {
        setUp();
        dice.dice({3, 3, 5});  // the career's own next dice stay where they are
        const Seen before = seen();
        const odds::PageOdds odds = odds::oddsForPage(wizard);
        EXPECT_FALSE(odds.controls.empty()) << "page " << before.page;
        EXPECT_FALSE(odds.line.empty());
        EXPECT_TRUE(seen() == before) << "page " << before.page;
        EXPECT_TRUE(failures().empty()) << failures().front();
        EXPECT_EQ(&session.dice(), &dice);
        while (dice.remaining() > 0) dice.rollDie();
    }
}

}  // namespace

namespace {

// A store the copy cannot be made of (or that fails half-way) gives no odds
// rather than wrong ones, and the user's failure report hears nothing of it:
// the odds are extra, the career goes on.
TEST_F(Odds, AStoreThatFailsShowsNoOddsAndReportsNothing) {
    rollCharacter({7, 7, 7, 7, 7, 7});
    ASSERT_FALSE(odds::oddsForPage(wizard).controls.empty());
    execOn(storePath, "DROP TABLE Characteristics;");  // the walk fails at its first read
    reconnect();
    const odds::PageOdds odds = odds::oddsForPage(wizard);
    EXPECT_TRUE(odds.controls.empty());
    EXPECT_TRUE(odds.line.empty());
    EXPECT_TRUE(failures().empty()) << failures().front();
    EXPECT_EQ(Module1::chardbFile, storePath.string());
    // The character's own store reports to the user again once the odds are done.
    EXPECT_EQ(Module1::GetInt(session, key::kStrength), 0);
    EXPECT_FALSE(failures().empty());
}

}  // namespace
