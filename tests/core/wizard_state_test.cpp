// The wizard's whole state as one value: saved, compared and put back, and
// the term state and file dates the rules and the file reader reach.
#include <gtest/gtest.h>

#include <memory>

#include "tests/core/wizard_fixture.hpp"

using namespace zv;
using namespace zv::wizard;
using namespace zv::test;

namespace {

// Treats WizardState as a value: it can be read, compared with == and put back with restoreState,
// which notifies onChange once. The term state returned by Module1::Term(session) and the dates
// from FileModule::Dates(session) live inside the bound wizard's state. So rules writing through
// the session change wizard.state(), and restoring the state changes what the rules see.
// Constructing a second wizard on the same session binds its state until that wizard is destroyed.
class WizardStateValue : public WizardFixture {};

TEST_F(WizardStateValue, ASavedStatePutBackReplaysTheSameCareer) {
    rollCharacter({.intl = 5});
    wizard.choose(ChoiceGroup::College, 1);
    // Written through the session, read back through the wizard's state.
    Module1::Term(session).newOffice = "Survey";
    FileModule::Dates(session).creation = "1/2/26";
    const WizardState saved = wizard.state();
    EXPECT_EQ(saved.term.newOffice, "Survey") << "the rules wrote into the wizard's own term state";
    EXPECT_EQ(saved.files.creation, "1/2/26");

    const std::vector<Roll> career = std::vector<Roll>{T(6), D(4), T(7)} + kFatalYear;
    script(career);
    wizard.pressContinue();
    const WizardState after = wizard.state();
    ASSERT_EQ(after.page, Page::Final);
    EXPECT_NE(after, saved);

    int changes = 0;
    wizard.onChange = [&] { ++changes; };
    // restoreState replaces the value and also what the session's accessors reach, so the same
    // rolls must replay to the same ending.
    wizard.restoreState(saved);
    EXPECT_EQ(wizard.state(), saved);
    EXPECT_EQ(changes, 1) << "the panel is told once";
    EXPECT_EQ(Module1::Term(session).newOffice, "Survey") << "the rules see the restored term state";
    EXPECT_EQ(FileModule::Dates(session).creation, "1/2/26");

    // The same rolls from the restored state end where they ended before.
    script(career);
    wizard.pressContinue();
    EXPECT_EQ(wizard.page(), after.page);
    EXPECT_EQ(wizard.state().term, after.term);
}

TEST_F(WizardStateValue, EachFieldTakesPartInTheComparison) {
    const WizardState fresh;
    EXPECT_EQ(wizard.state(), fresh) << "a new wizard starts from the plain state";
    // Each lambda changes one field of a different kind: page, choice set, check box, label text,
    // term state or file dates. A field left out of operator== would make its row compare equal.
    const std::vector<void (*)(WizardState&)> changes{
        [](WizardState& s) { s.page = Page::Muster; },
        [](WizardState& s) { s.skill.selected = 2; },
        [](WizardState& s) { s.reenlist.enabled[1] = false; },
        [](WizardState& s) { s.transferChecked = true; },
        [](WizardState& s) { s.musterCashText = "2"; },
        [](WizardState& s) { s.term.dutyAssignment = "Mission"; },
        [](WizardState& s) { s.term.promotionSkill = true; },
        [](WizardState& s) { s.term.firstTerm = true; },
        [](WizardState& s) { s.files.modification = "3/4/25"; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Starts each row from a fresh copy, so only one field differs.
        WizardState changed = fresh;
        changes[i](changed);
        EXPECT_NE(changed, fresh) << "change " << i;
    }
}

// The newest wizard's state is what the session's term accessor reaches. When that wizard is
// destroyed, the first wizard's state is reachable again with its values intact.
TEST_F(WizardStateValue, ASecondWizardBindsItsOwnStateUntilItEnds) {
    Module1::Term(session).transfer = true;
    {
        auto second = std::make_unique<Wizard>(session);
        EXPECT_FALSE(Module1::Term(session).transfer) << "the newer wizard's state is in use";
        Module1::Term(session).dutyAssignment = "Training";
        EXPECT_EQ(second->state().term.dutyAssignment, "Training");
        // The write reached the second wizard only.
        EXPECT_EQ(wizard.state().term.dutyAssignment, "");
    }
    EXPECT_TRUE(Module1::Term(session).transfer) << "the first wizard's state is back";
    EXPECT_TRUE(wizard.state().term.transfer);
}

}  // namespace
