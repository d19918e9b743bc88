// Page::Skill and Page::Reenlist: the skill table choice (set-up and roll) and the end of a
// term (set-up and the reenlistment roll).
#include "rules/module_state.hpp"
#include "rules/offices.hpp"
#include "rules/rules_tables.hpp"
#include "rules/skill_tables.hpp"
#include "rules/terms.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"
#include "wizard/wizard_helpers.hpp"

namespace zv::wizard {

using namespace Module1;

namespace {

// The page's note on when the office's own table adds 4 to the die.
std::string skillTableNote(const rules::Condition& condition) {
    switch (condition.measure) {
        case rules::Measure::Terms: return "if terms " + std::to_string(condition.atLeast) + "+";
        case rules::Measure::Commission: return "if rank O1+";
        case rules::Measure::Education: return "if Edu " + std::to_string(condition.atLeast) + "+";
        default: return {};
    }
}

}  // namespace

void Wizard::setUpSkillPage() {
    ChoiceSet& skill = s_.skill;
    s_.skillHeading = s_.term.promotionSkill ? "Select Promotion Skill Table" : "Select Skill Table";
    // The three tables that depend on the office and rank start disabled.
    for (int i : {kFieldServiceButton, kBureaucracyButton, kAdminRankButton}) {
        skill.enabled[i] = false;
        if (skill.selected == i) skill.selected = kNoButton;
    }
    const std::string office = wizard::officeShown(session_);
    const rules::Office* known = rules::findOffice(office);
    if (known && known->branch == rules::Branch::Bureaucracy) {
        // The bureaucracy's table is not offered for a promotion's skill.
        if (!s_.term.promotionSkill) skill.enabled[kBureaucracyButton] = true;
    } else if (known && known->branch == rules::Branch::Field) {
        skill.enabled[kFieldServiceButton] = true;
    }
    if (GetBool(session_, store::key::kAdministrator)) skill.enabled[kAdminRankButton] = true;

    std::string column;
    for (const std::string& entry : GetOfficeSkillSet(session_, office)) column += "\n" + entry;
    s_.officeSkillColumn = column;
    if (known) s_.officeSkillCondition = skillTableNote(known->skillTable);

    // With the table choice cleared, Continue waits for a new one: each press
    // must resolve exactly one entry of a chosen table.
    s_.skillContinueEnabled = skill.selected != kNoButton;
}

std::optional<Page> Wizard::skillStep() {
    const int choice = s_.skill.selected;
    if (choice < kZelvarLifeButton || choice > kOfficeSkillsButton) return std::nullopt;
    // Each button names its table, but for the office's own.
    const std::string table =
        choice == kOfficeSkillsButton ? wizard::officeShown(session_) : choiceCaptions(ChoiceGroup::Skill).at(choice);
    rules::ResolveEntry(session_, GetSkillTableSkill(session_, table), rules::kSkillPageGenerics);
    if (s_.term.promotionSkill) return Page::Events;  // the year's events go on
    return endOfAssignment();
}

std::optional<Page> Wizard::setUpReenlistPage() {
    const int term = GetInt(session_, store::key::kTerm);
    if (GetBool(session_, store::key::kBureaucracy) && !GetBool(session_, store::key::kAdministrator) &&
        GetInt(session_, store::key::kRank) < term) {
        AddToLog(session_, "Mustered out due to low rank");
        return Page::Muster;
    }
    if (term == rules::kRetirementTerm) {
        AddToLog(session_, "Mustered out due to age");
        return Page::Muster;
    }
    if (term == rules::kLastTermToReenlist + 1) {
        s_.reenlist.enabled[kAttemptReenlistmentButton] = false;
        if (s_.reenlist.selected == kAttemptReenlistmentButton) s_.reenlist.selected = kNoButton;
    } else {
        s_.reenlist.enabled[kAttemptReenlistmentButton] = true;
    }
    return std::nullopt;
}

Page Wizard::reenlistStep() {
    const bool attempt = s_.reenlist.selected == kAttemptReenlistmentButton;
    const int roll = Roll2Dice(
        session_, attempt ? store::RollPurpose{"Reenlistment", "3+ to reenlist (a 2 forces muster out)", 3, 12}
                          : store::RollPurpose{"Mustering out", "anything but 12 to muster out", 2, 11});
    if (attempt) {
        if (roll == 2) {
            AddToLog(session_, "Forced to muster out");
            return Page::Muster;
        }
        AddToLog(session_, "Reenlistment successful");
    } else {
        // "Muster Out", or nothing selected.
        if (roll != 12) {
            AddToLog(session_, "Mustering out of service");
            return Page::Muster;
        }
        AddToLog(session_, "Mustering out denied");
    }
    SetTerm(session_, GetInt(session_, store::key::kTerm) + 1, 1);
    return Page::OfficeReassign;
}

}  // namespace zv::wizard
