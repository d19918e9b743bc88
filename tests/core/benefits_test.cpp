// Mustering-out benefits: the cash roll with Gambling, each kind of material
// benefit, and the weapon choice.
#include <gtest/gtest.h>

#include "rules/benefits.hpp"
#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/hex_digits.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::HeaderField;
using zv::WeaponChoice;
using zv::WeaponKind;
using Lines = std::vector<std::string>;

// Adds a scripted weapon answer to CoreFixture: offeredKind and offered keep what the last
// onWeapon call was given, so a test can check which kind and which list the rules put forward.
class Benefits : public zv::test::CoreFixture {
protected:
    // Answers every weapon choice with `choice`, remembering what was offered.
    void answerWeapons(WeaponChoice choice) {
        // The hook captures choice by value and replaces any earlier hook, and each call
        // overwrites offeredKind and offered, so only the most recent offer can be checked.
        choices().onWeapon = [this, choice](WeaponKind kind, const std::vector<std::string>& weapons) {
            offeredKind = kind;
            offered = weapons;
            return choice;
        };
    }
    // Starts at Blade, so a check of offeredKind only tells something after onWeapon has run.
    WeaponKind offeredKind = WeaponKind::Blade;
    std::vector<std::string> offered;
};

// Gambling adds one to the cash roll at any level: die 2 with Gambling pays 30000, like die 4
// without it, and die 6 with Gambling reaches roll 7, where level 3 pays the same 70000 as level
// 1.
TEST_F(Benefits, CashRollGetsOneMoreWithGamblingAtAnyLevel) {
    // A single die stops at 6, so roll 7 is reached only with the Gambling bonus; a distinct
    // amount there shows the bonus was added.
    execOn(rulesPath, "UPDATE Cash SET Benefit = 70000 WHERE Roll = 7");
    const struct {
        int gambling;
        int die;
        int amount;
    } cases[] = {
        {0, 1, 20000}, {0, 2, 20000}, {0, 4, 30000}, {0, 6, 50000},
        {1, 2, 30000}, {1, 4, 50000}, {1, 6, 70000}, {3, 6, 70000},
    };
    for (const auto& c : cases) {
        // Cleared on each case so that Gambling levels from an earlier case do not carry into the
        // next roll.
        DeleteSkills(session);
        for (int i = 0; i < c.gambling; ++i) AddSkill(session, "Gambling");
        dice.die(c.die);
        EXPECT_EQ(GetCashBenefit(session), c.amount) << "Gambling " << c.gambling << ", die " << c.die;
    }
    // With no Cash row for roll 3, the lookup gives 0, and the die is still rolled, as the check
    // of remaining dice shows.
    execOn(rulesPath, "DELETE FROM Cash WHERE Roll = 3");
    DeleteSkills(session);
    dice.die(3);
    EXPECT_EQ(GetCashBenefit(session), 0) << "no row for the roll";
    EXPECT_EQ(dice.remaining(), 0u);
}

// Dice 1, 1, 6, 6 give two Low Passages and two ships; the second ship logs its Benefit line and
// then the already-earned line, and the ship's count stays at 1.
TEST_F(Benefits, MaterialBenefitsAreRecordedByName) {
    dice.dice({1, 1, 6, 6});
    for (int i = 0; i < 4; ++i) zv::rules::DoMaterialBenefit(session);
    EXPECT_EQ(logLines(), (Lines{"Benefit: Low Passage", "Benefit: Low Passage", "Benefit: Zelvar Ship",
                                 "Benefit: Zelvar Ship", "Zelvar Ship already earned"}));
    EXPECT_EQ(GetBenefits(session), (Lines{"Low Passage-2", "Zelvar Ship-1"}));
}

// Roll 1 is rewritten to '+1 Str'. Rolls 3 and 2 give two +1 steps each: Edu goes from 7 to 9,
// while Int stops at 15 from 14 yet still logs both lines.
TEST_F(Benefits, CharacteristicBenefitsRaiseInSingleSteps) {
    execOn(rulesPath, "UPDATE Material SET Benefit = '+1 Str' WHERE Roll = 1");
    const struct {
        int die;
        const char* key;
        HeaderField field;
        int before;
        int after;
        Lines lines;
    } cases[] = {
        {3, key::kEducation, HeaderField::Edu, 7, 9, {"Edu +1", "Edu +1"}},
        {2, key::kIntelligence, HeaderField::Int, 14, 15, {"Int +1", "Int +1"}},
        {1, key::kStrength, HeaderField::Str, 4, 5, {"Str +1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        log().clear();
        SaveInt(session, c.key, c.before);
        dice.die(c.die);
        zv::rules::DoMaterialBenefit(session);
        EXPECT_EQ(GetInt(session, c.key), c.after);
        // The header shows the stored value as one Hx digit, so it has to follow each raise.
        EXPECT_EQ(header().text(c.field), Hx(c.after));
        EXPECT_EQ(logLines(), c.lines);
    }
    // Characteristic gains change the character itself and never enter the benefit list.
    EXPECT_TRUE(GetBenefits(session).empty());
}

// Die 4 offers the blade set and die 5 the gun set. Taking the weapon without a raise records it
// as a benefit and adds no skill.
TEST_F(Benefits, FirstWeaponIsTakenFromTheOfferedSet) {
    const struct {
        int die;
        WeaponKind kind;
        const char* weapon;
    } cases[] = {{4, WeaponKind::Blade, "Combat Knife"}, {5, WeaponKind::Gun, "Slug Pistol"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        log().clear();
        // A false second member asks for the weapon itself, not a skill level in it.
        answerWeapons({c.weapon, false});
        dice.die(c.die);
        zv::rules::DoMaterialBenefit(session);
        EXPECT_EQ(offeredKind, c.kind);
        EXPECT_EQ(offered, c.kind == WeaponKind::Blade ? GetBladeSet(session) : GetGunSet(session));
        EXPECT_EQ(logLines(), Lines{std::string("Weapon: ") + c.weapon});
    }
    EXPECT_EQ(GetBenefits(session), (Lines{"Combat Knife-1", "Slug Pistol-1"}));
    EXPECT_TRUE(GetSkills(session).empty());
}

TEST_F(Benefits, SecondWeaponRaisesTheSkillOrAddsAnotherWeapon) {
    AddBenefit(session, "Combat Knife");

    // Asking for a raise in a weapon already held logs a skill line and adds a skill level; the
    // benefit count stays at 1.
    answerWeapons({"Combat Knife", true});
    dice.die(4);
    zv::rules::DoMaterialBenefit(session);
    EXPECT_EQ(logLines(), Lines{"Combat Knife +1"});
    EXPECT_EQ(GetSkills(session), Lines{"Combat Knife-1"});
    EXPECT_EQ(GetBenefits(session), Lines{"Combat Knife-1"}) << "the weapon count is unchanged";

    log().clear();
    answerWeapons({"Vibro Blade", false});
    dice.die(4);
    zv::rules::DoMaterialBenefit(session);
    EXPECT_EQ(logLines(), Lines{"Weapon: Vibro Blade"});
    EXPECT_EQ(GetBenefits(session), (Lines{"Combat Knife-1", "Vibro Blade-1"}));

    log().clear();
    // Taking a held weapon again without a raise counts it twice, unlike the ship, which is held
    // only once.
    answerWeapons({"Combat Knife", false});
    dice.die(4);
    zv::rules::DoMaterialBenefit(session);
    EXPECT_EQ(GetBenefits(session), (Lines{"Combat Knife-2", "Vibro Blade-1"}));
}

// A raise asked for in a weapon that is not held falls back to taking that weapon.
TEST_F(Benefits, IncreaseAskedForAWeaponNotHeldTakesTheWeapon) {
    AddBenefit(session, "Combat Knife");  // holds only a blade
    answerWeapons({"Slug Pistol", true});
    dice.die(5);
    zv::rules::DoMaterialBenefit(session);
    EXPECT_EQ(offeredKind, WeaponKind::Gun);
    EXPECT_EQ(logLines(), Lines{"Weapon: Slug Pistol"});
    EXPECT_EQ(GetBenefits(session), (Lines{"Combat Knife-1", "Slug Pistol-1"}));
    EXPECT_TRUE(GetSkills(session).empty()) << "no skill in a gun the character does not have";
}

TEST_F(Benefits, RollsThatGiveNothingRecordNothing) {
    // Clearing the 'Gun Combat' specials empties the gun set, and deleting Material roll 1 leaves
    // that roll with no row.
    execOn(rulesPath,
           "UPDATE Skills SET Special = '' WHERE Special = 'Gun Combat';"
           "DELETE FROM Material WHERE Roll = 1;");
    // Any weapon prompt fails the test, because neither roll may reach the choice.
    choices().onWeapon = [](WeaponKind, const std::vector<std::string>&) {
        ADD_FAILURE() << "a weapon choice was asked for";
        return WeaponChoice{};
    };
    dice.dice({5, 1});
    zv::rules::DoMaterialBenefit(session);  // empty gun set: nothing to offer
    zv::rules::DoMaterialBenefit(session);  // no Material row for the roll
    EXPECT_EQ(dice.remaining(), 0u);
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(GetBenefits(session).empty());
    EXPECT_TRUE(failures().empty());

    // A choice with an empty name records neither a benefit nor a line.
    zv::rules::ApplyWeaponChoice(session, {"", false});  // a choice without a weapon
    EXPECT_TRUE(GetBenefits(session).empty());
    EXPECT_TRUE(logLines().empty());
}
