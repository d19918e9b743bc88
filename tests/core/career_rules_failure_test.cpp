// The career rules when the rules database cannot be opened: one report per
// lookup, the empty result, and the dice still rolled where the roll comes
// before the lookup.
#include <gtest/gtest.h>

#include <functional>

#include "rules/assignment.hpp"
#include "rules/benefits.hpp"
#include "rules/characteristics.hpp"
#include "rules/module_state.hpp"
#include "rules/skill_tables.hpp"
#include "rules/terms.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;
using zv::HeaderField;
using Lines = std::vector<std::string>;

class CareerRulesFailure : public zv::test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        reconnect();
        std::filesystem::remove(rulesPath);
        choices().onSkill = [](const std::string& generic, const std::vector<std::string>&) {
            ADD_FAILURE() << "asked for a specific skill of " << generic;
            return std::string("asked");
        };
        choices().onWeapon = [](zv::WeaponKind, const std::vector<std::string>&) {
            ADD_FAILURE() << "a weapon choice was asked for";
            return zv::WeaponChoice{"asked", false};
        };
    }
    // The report names the missing file, so the user knows what to put back.
    std::string report() const {
        return "Database Error: 14\n\nunable to open database file\n\nRules database: " + rulesPath.string();
    }
};

TEST_F(CareerRulesFailure, LookupsReportOnceAndGiveTheirEmptyResult) {
    const struct {
        const char* operation;
        bool administrator;
        int diceRolled;
        std::function<std::string()> call;
        const char* result;
    } cases[] = {
        {"GetSurvival", false, 2, [this] { return std::to_string(GetSurvival(session, "Survey", "War Mission")); },
         "1"},
        {"GetPromotion", false, 0, [this] { return std::to_string(GetPromotion(session, "Operations", "Base")); }, "0"},
        {"GetSkill", false, 0, [this] { return std::to_string(GetSkill(session, "Survey", "Base")); }, "0"},
        {"GetSchoolAssignment", false, 1, [this] { return GetSchoolAssignment(session, "Survey"); }, ""},
        {"GetSchoolAssignment as administrator", true, 1, [this] { return GetSchoolAssignment(session, "Survey"); },
         ""},
        {"GetSchoolSkill", false, 1, [this] { return GetSchoolSkill(session, "Ship"); }, ""},
        {"GetSkillTableSkill", false, 1, [this] { return GetSkillTableSkill(session, "Zelvar Life"); }, ""},
        {"GetMaterialBenefit", false, 1, [this] { return GetMaterialBenefit(session); }, ""},
        {"GetCashBenefit", false, 1, [this] { return std::to_string(GetCashBenefit(session)); }, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        failures().clear();
        SaveBool(session, key::kAdministrator, c.administrator);
        for (int i = 0; i < c.diceRolled; ++i) dice.die(1);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(dice.remaining(), 0u) << "the dice it rolls before the lookup";
        EXPECT_EQ(failures(), Lines{report()});
    }
}

TEST_F(CareerRulesFailure, OperationsThatApplyAResultChangeOnlyWhatNeedsNoRules) {
    // Rank: raised and stored, but no title and no line.
    SaveInt(session, key::kRank, 2);
    header().setText(HeaderField::Rank, "Junior Surveyor");
    IncRank(session);
    EXPECT_EQ(GetInt(session, key::kRank), 3);
    EXPECT_EQ(header().text(HeaderField::Rank), "Junior Surveyor");
    EXPECT_EQ(failures().size(), 1u);

    // Social Standing: raised and logged; the title keeps its text.
    SaveInt(session, key::kSocial, 11);
    header().setText(HeaderField::Nobility, "Holdwarden");
    IncAttribute(session, "+1 Soc");
    EXPECT_EQ(GetInt(session, key::kSocial), 12);
    EXPECT_EQ(header().text(HeaderField::Nobility), "Holdwarden");
    EXPECT_EQ(failures().size(), 2u);

    // A material roll: the die is spent, nothing is recorded.
    dice.die(6);
    zv::rules::DoMaterialBenefit(session);
    EXPECT_EQ(dice.remaining(), 0u);
    EXPECT_TRUE(GetBenefits(session).empty());
    EXPECT_EQ(failures().size(), 3u);

    // A generic skill: nothing to choose from, so the generic name is the skill.
    Term(session).skillSelection = "Gun Combat";
    DoSkillPicker(session);
    EXPECT_EQ(Term(session).skillSelection, "Gun Combat");
    EXPECT_EQ(failures().size(), 4u);

    EXPECT_EQ(logLines(), Lines{"Soc +1"});
}
