// School assignment in a training year, and the skills a school teaches.
#include <gtest/gtest.h>

#include "rules/assignment.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace Module1;
namespace key = zv::store::key;

// Tests script die faces into the fixture's `dice` and check that exactly those are used up.
class Schools : public zv::test::CoreFixture {};

TEST_F(Schools, SchoolAssignmentRollsOnceOrUntilAnAdministratorGetsASchool) {
    // Shipped Survey rows: 1-2 Field Training, 3 Ship, 4 Technical, 5 Specialist, 6 Administrator.
    execOn(rulesPath, "DELETE FROM SchoolAssignment WHERE Office = 'Survey' AND Roll = 2");
    // Each case gives the officer flag, the dice in the order they are rolled, and the school
    // expected.
    const struct {
        const char* what;
        bool administrator;
        std::vector<int> dice;
        const char* school;
    } cases[] = {
        {"one roll", false, {3}, "Ship"},
        {"a commission for a non-administrator", false, {6}, "Administrator"},
        {"no row for the roll", false, {2}, ""},
        {"administrator, first roll a school", true, {5}, "Specialist"},
        {"administrator rolls past the commission", true, {6, 6, 4}, "Technical"},
        {"a missing row keeps the commission, so the rolling goes on", true, {6, 2, 1}, "Field Training"},
        {"administrator, first roll finds nothing", true, {2}, ""},
    };
    // A commission (6) ends the assignment for a non-officer, but an officer rerolls. A missing
    // row keeps the result at the commission, so an officer rolling 6, 2, 1 gets Field Training.
    // `remaining() == 0` proves no die is left over or missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveBool(session, key::kAdministrator, c.administrator);
        for (int die : c.dice) dice.die(die);
        EXPECT_EQ(GetSchoolAssignment(session, "survey"), c.school);
        EXPECT_EQ(dice.remaining(), 0u);
    }
}

TEST_F(Schools, AdministratorsAttemptsAreBoundedWhenTheOfficeOffersNoOtherSchool) {
    // Every Survey row now names the commission, so an officer could reroll forever.
    execOn(rulesPath, "UPDATE SchoolAssignment SET School = 'Administrator' WHERE Office = 'Survey'");
    SaveBool(session, key::kAdministrator, true);
    // 101 faces are queued; one is left unused once the limit of a hundred rolls is reached.
    for (int i = 0; i < 101; ++i) dice.die(i % 6 + 1);
    EXPECT_EQ(GetSchoolAssignment(session, "Survey"), "");
    EXPECT_EQ(dice.remaining(), 1u) << "a hundred attempts, then no school";
}

// Each lookup rolls exactly one die, and school names match whatever their case.
TEST_F(Schools, SchoolSkillIsTheEntryForOneDie) {
    const struct {
        const char* school;
        int die;
        const char* entry;
    } cases[] = {
        {"Ship", 1, "Space"},
        {"Field Training", 6, "+1 End"},
        {"contact", 3, "Xenology"},
        {"No Such School", 4, ""},  // the die is still rolled
    };
    for (const auto& c : cases) {
        dice.die(c.die);
        EXPECT_EQ(GetSchoolSkill(session, c.school), c.entry) << c.school << " " << c.die;
    }
    // The unknown school still used its die, so all four faces are gone.
    EXPECT_EQ(dice.remaining(), 0u);
}
