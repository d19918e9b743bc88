// Pages 2, 4, 10 and 11: the administrator's duty roll, the transfer offer,
// and the office reassignment at the start of a new term.
#include <algorithm>

#include "rules/assignment.hpp"
#include "rules/module_state.hpp"
#include "rules/same_text.hpp"
#include "rules/terms.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "wizard/wizard.hpp"
#include "wizard/wizard_helpers.hpp"

namespace zv {

using namespace Module1;

int Wizard::dutyDMStep() {
    int roll = Roll2Dice();
    // A natural 2 stays 2 whatever the option says.
    if (roll != 2 && s_.dutyDMChecked) roll = std::min(roll + 2, 12);
    DutyAssignment = GetDutyAssignment(roll);
    return kAutoDutyPage;  // finds the duty set and logs it
}

int Wizard::transferStep() {
    if (s_.transferChecked) {
        carryOutTransfer();
        return kEventsPage;
    }
    // Declined: the duty is rolled again at once. The offer stays open, so a
    // later "Transfer" result moves the character without asking.
    DutyAssignment.clear();
    return kAutoDutyPage;
}

int Wizard::officeReassignStep() {
    if (!s_.officeReassignChecked) return wizard::nextDutyPage();
    NewOffice = GetOffice();
    if (!sameText(NewOffice, wizard::officeShown())) return kOfficeConfirmPage;
    AddToLog("Office reassignment denied");
    return wizard::nextDutyPage();
}

int Wizard::officeConfirmStep() {
    if (s_.officeConfirmChecked) {
        wizard::setOffice(NewOffice);
        AddToLog("Reassigned to " + NewOffice + " Office");
    }
    return wizard::nextDutyPage();
}

}  // namespace zv
