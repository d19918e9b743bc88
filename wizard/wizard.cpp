// The wizard's dispatch: which control belongs to which page, what may be
// pressed now, and the page chain run when a page is shown.
#include "wizard/wizard.hpp"

#include "rules/module_state.hpp"
#include "store/character_store.hpp"

namespace zv {

namespace {
Wizard* g_active = nullptr;
}  // namespace

Wizard* activeWizard() { return g_active; }
void setActiveWizard(Wizard* wizard) { g_active = wizard; }

const std::vector<std::string>& choiceCaptions(ChoiceGroup group) {
    static const std::vector<std::string> college{"College", "Enlistment"};
    static const std::vector<std::string> officeHonors{"Administration", "Detached Duty", "Operations",
                                                       "Technical Services"};
    static const std::vector<std::string> skill{"Zelvar Life", "Field Service", "Bureaucracy", "Admin Rank",
                                                "Office Skills"};
    static const std::vector<std::string> reenlist{"Attempt Reenlistment", "Muster Out"};
    static const std::vector<std::string> muster{"Material Benefits", "Cash Allowances"};
    switch (group) {
        case ChoiceGroup::College: return college;
        case ChoiceGroup::OfficeHonors: return officeHonors;
        case ChoiceGroup::Skill: return skill;
        case ChoiceGroup::Reenlist: return reenlist;
        case ChoiceGroup::Muster: return muster;
    }
    return college;
}

int pageOf(ChoiceGroup group) {
    switch (group) {
        case ChoiceGroup::College: return kCollegePage;
        case ChoiceGroup::OfficeHonors: return kOfficeHonorsPage;
        case ChoiceGroup::Skill: return kSkillPage;
        case ChoiceGroup::Reenlist: return kReenlistPage;
        case ChoiceGroup::Muster: return kMusterPage;
    }
    return kCollegePage;
}

int pageOf(CheckBox box) {
    switch (box) {
        case CheckBox::DutyDM: return kDutyDMPage;
        case CheckBox::Transfer: return kTransferPage;
        case CheckBox::OfficeReassign: return kOfficeReassignPage;
        case CheckBox::OfficeConfirm: return kOfficeConfirmPage;
    }
    return kDutyDMPage;
}

ChoiceSet& Wizard::set(ChoiceGroup group) {
    return const_cast<ChoiceSet&>(static_cast<const Wizard*>(this)->set(group));
}

const ChoiceSet& Wizard::set(ChoiceGroup group) const {
    switch (group) {
        case ChoiceGroup::College: return s_.college;
        case ChoiceGroup::OfficeHonors: return s_.officeHonors;
        case ChoiceGroup::Skill: return s_.skill;
        case ChoiceGroup::Reenlist: return s_.reenlist;
        case ChoiceGroup::Muster: return s_.muster;
    }
    return s_.college;
}

void Wizard::changed() {
    if (onChange) onChange();
}

std::optional<ChoiceGroup> Wizard::choiceGroupShowing() const {
    for (ChoiceGroup group : {ChoiceGroup::College, ChoiceGroup::OfficeHonors, ChoiceGroup::Skill,
                              ChoiceGroup::Reenlist, ChoiceGroup::Muster}) {
        if (pageOf(group) != s_.page) continue;
        if (group == ChoiceGroup::College && !s_.collegePlacardVisible) return std::nullopt;
        return group;
    }
    return std::nullopt;
}

std::optional<CheckBox> Wizard::checkBoxShowing() const {
    for (CheckBox box : {CheckBox::DutyDM, CheckBox::Transfer, CheckBox::OfficeReassign, CheckBox::OfficeConfirm})
        if (pageOf(box) == s_.page) return box;
    return std::nullopt;
}

std::vector<int> Wizard::enabledChoices(ChoiceGroup group) const {
    std::vector<int> result;
    const ChoiceSet& choices = set(group);
    for (int i = 0; i < static_cast<int>(choices.enabled.size()); ++i)
        if (choices.enabled[i]) result.push_back(i);
    return result;
}

bool Wizard::continueEnabled() const {
    switch (s_.page) {
        case kCollegePage: return s_.collegePlacardVisible && s_.collegeContinueEnabled;
        case kOfficeHonorsPage: return s_.officeHonorsContinueEnabled;
        case kSkillPage: return s_.skillContinueEnabled;
        case kReenlistPage: return s_.reenlistContinueEnabled;
        case kMusterPage: return s_.musterContinueEnabled;
        case kDutyDMPage:
        case kTransferPage:
        case kOfficeReassignPage:
        case kOfficeConfirmPage: return true;
        default: return false;  // pages 3, 5 and 6 have no Continue
    }
}

void Wizard::choose(ChoiceGroup group, int index) {
    if (choiceGroupShowing() != group) return;
    ChoiceSet& choices = set(group);
    if (!choices.isEnabled(index)) return;
    choices.selected = index;
    // Choosing any button of a set enables its page's Continue, for good.
    switch (group) {
        case ChoiceGroup::College: s_.collegeContinueEnabled = true; break;
        case ChoiceGroup::OfficeHonors: s_.officeHonorsContinueEnabled = true; break;
        case ChoiceGroup::Skill: s_.skillContinueEnabled = true; break;
        case ChoiceGroup::Reenlist: s_.reenlistContinueEnabled = true; break;
        case ChoiceGroup::Muster: s_.musterContinueEnabled = true; break;
    }
    changed();
}

void Wizard::setChecked(CheckBox box, bool checked) {
    if (checkBoxShowing() != box) return;
    switch (box) {
        case CheckBox::DutyDM: s_.dutyDMChecked = checked; break;
        case CheckBox::Transfer: s_.transferChecked = checked; break;
        case CheckBox::OfficeReassign: s_.officeReassignChecked = checked; break;
        case CheckBox::OfficeConfirm: s_.officeConfirmChecked = checked; break;
    }
    changed();
}

void Wizard::runAction(const std::function<void()>& body) {
    const WizardState before = s_;
    store::Action action;
    body();
    if (!action.commit()) {
        s_ = before;
        changed();
    }
}

void Wizard::pressContinue() {
    if (!continueEnabled()) return;
    runAction([this] { continueStep(); });
}

void Wizard::continueStep() {
    std::optional<int> next;
    switch (s_.page) {
        case kCollegePage: next = collegeStep(); break;
        case kOfficeHonorsPage: next = officeHonorsStep(); break;
        case kDutyDMPage: next = dutyDMStep(); break;
        case kTransferPage: next = transferStep(); break;
        case kSkillPage: next = skillStep(); break;
        case kReenlistPage: next = reenlistStep(); break;
        case kMusterPage: next = musterStep(); break;
        case kOfficeReassignPage: next = officeReassignStep(); break;
        case kOfficeConfirmPage: next = officeConfirmStep(); break;
        default: break;
    }
    if (next) showPage(*next);
    else changed();
}

void Wizard::showPage(int page) {
    // Each page's entry code ends by showing the next page, with nothing after
    // it, so the chain runs as a loop rather than nested calls: a whole term of
    // automatic years costs no stack.
    if (page < 0 || page >= kPageCount) return;
    runAction([this, page] {
        std::optional<int> next = page;
        while (next) {
            s_.page = *next;
            changed();  // the panel shows each page of the chain, e.g. behind a dialog
            next = enter(s_.page);
        }
        changed();  // and the set-up of the page that waits
    });
}

std::optional<int> Wizard::enter(int page) {
    switch (page) {
        case kAutoDutyPage: return enterAutomaticDuty();
        case kEventsPage: return enterAssignmentEvents();
        case kSkillPage: setUpSkillPage(); return std::nullopt;
        case kReenlistPage: return setUpReenlistPage();
        case kMusterPage: setUpMusterPage(); return std::nullopt;
        case kOfficeConfirmPage:
            s_.officeConfirmCaption = "Accept Reassignment to " + Module1::NewOffice + "?";
            return std::nullopt;
        default: return std::nullopt;  // pages 0, 1, 2, 4, 6 and 10 wait as they are
    }
}

}  // namespace zv
