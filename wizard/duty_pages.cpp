// Page::DutyDM, Page::Transfer, Page::OfficeReassign and Page::OfficeConfirm:
// the administrator's duty roll, the transfer offer, and the office
// reassignment at the start of a new term.
#include <algorithm>

#include "rules/assignment.hpp"
#include "rules/module_state.hpp"
#include "core/same_text.hpp"
#include "rules/terms.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "wizard/wizard.hpp"
#include "wizard/wizard_helpers.hpp"

namespace zv::wizard {

using namespace Module1;

Page Wizard::dutyDMStep() {
    int roll = Roll2Dice(
        session_,
        {"Duty", s_.dutyDMChecked ? "on the duty table (DM +2, but a 2 stays 2)" : "on the duty table", 0, 0});
    // A natural 2 stays 2 whatever the option says.
    if (roll != 2 && s_.dutyDMChecked) roll = std::min(roll + 2, 12);
    s_.term.dutyAssignment = GetDutyAssignment(session_, roll);
    return Page::AutoDuty;  // finds the duty set and logs it
}

Page Wizard::transferStep() {
    if (s_.transferChecked) {
        carryOutTransfer();
        return Page::Events;
    }
    // Declined: the duty is rolled again at once. The offer stays open, so a
    // later "Transfer" result moves the character without asking.
    s_.term.dutyAssignment.clear();
    return Page::AutoDuty;
}

Page Wizard::officeReassignStep() {
    if (!s_.officeReassignChecked) return wizard::nextDutyPage(session_);
    s_.term.newOffice = GetOffice(session_);
    if (!sameText(s_.term.newOffice, wizard::officeShown(session_))) return Page::OfficeConfirm;
    AddToLog(session_, "Office reassignment denied");
    return wizard::nextDutyPage(session_);
}

Page Wizard::officeConfirmStep() {
    if (s_.officeConfirmChecked) {
        wizard::setOffice(session_, s_.term.newOffice);
        AddToLog(session_, "Reassigned to " + s_.term.newOffice + " Office");
    }
    return wizard::nextDutyPage(session_);
}

}  // namespace zv::wizard
