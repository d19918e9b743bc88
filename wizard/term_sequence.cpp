// Pages 3 and 5, the automatic part of a term: the year's duty, survival,
// promotion, mission and school skills, and the end of each year.
#include "rules/assignment.hpp"
#include "rules/module_state.hpp"
#include "rules/same_text.hpp"
#include "rules/skill_tables.hpp"
#include "rules/terms.hpp"
#include "rules/characteristics.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "wizard/wizard.hpp"
#include "wizard/wizard_helpers.hpp"

namespace zv {

using namespace Module1;

std::optional<int> Wizard::enterAutomaticDuty() {
    // Page 2 may have rolled the duty already; otherwise every year rolls afresh.
    if (DutyAssignment.empty()) DutyAssignment = GetDutyAssignment(Roll2Dice());
    if (!sameText(DutyAssignment, "Transfer")) {
        AddToLog("Assigned to " + DutyAssignment);
        return kEventsPage;
    }
    if (Transfer) {
        // Offered before and not taken up: this time it simply happens.
        carryOutTransfer();
        return kEventsPage;
    }
    Transfer = true;
    return kTransferPage;
}

void Wizard::carryOutTransfer() {
    SaveBool("Bureaucracy", true);
    const std::string office = GetOffice();  // now from the bureaucracy's offices
    wizard::setOffice(office);
    AddToLog("Transferred to " + office + " Office");
    // The new rank equals the term number.
    SaveInt("Rank", GetInt("Term") - 1);
    IncRank();
    DutyAssignment = GetDutyAssignment(Roll2Dice());
    AddToLog("Assigned to " + DutyAssignment);
    Transfer = false;
}

std::optional<int> Wizard::enterAssignmentEvents() {
    const std::string office = wizard::officeShown();
    if (PromotionSkill) {
        // Back from the promotion skill: survival and promotion are done.
        PromotionSkill = false;
    } else {
        const int survival = GetSurvival(office, DutyAssignment);
        if (survival == 0) {
            AddToLog("Character suffered death");
            AddToLog("Press Roll to start over");
            return kFinalPage;
        }
        if (survival == -1) AddToLog("Character injured");

        // An administrator is promoted at most once a term.
        if (GetBool("Bureaucracy") && !(GetBool("Administrator") && Promoted)) {
            if (GetPromotion(office, DutyAssignment) && GetInt("Rank") < 9) {
                IncRank();
                if (!GetBool("Administrator")) {
                    PromotionSkill = true;
                    return kSkillPage;  // page 7's Continue comes back here
                }
                Promoted = true;
                ResolveEntry(GetSkillTableSkill("Admin Rank"), kAdminRankGenerics);
            }
        }
    }

    if (sameText(DutyAssignment, "Special Mission") || sameText(DutyAssignment, "War Mission"))
        ResolveEntry(GetSkillTableSkill("Mission"), kMissionGenerics);

    if (GetSkill(office, DutyAssignment)) {
        if (!sameText(DutyAssignment, "Training")) return kSkillPage;
        attendSchool(office);
    }
    return endOfAssignment();
}

void Wizard::attendSchool(const std::string& office) {
    const std::string school = GetSchoolAssignment(office);
    AddToLog("Assigned to " + school + " School");
    AddSA(sameText(school, "Field Training") ? school : school + " School");
    int skills = 0;
    if (sameText(school, "Administrator")) {
        // A commission: administrator rank 1 and its skill.
        SaveBool("Administrator", true);
        SaveInt("Rank", 0);
        IncRank();
        AddSkill("Administration");
        AddToLog("Administration +1");
    } else if (containsText({"Ship", "Intelligence", "Contact"}, school)) {
        skills = 2;
    } else if (containsText({"Technical", "Specialist", "Field Training"}, school)) {
        skills = 1;
    }
    for (int i = 0; i < skills; ++i) ResolveEntry(GetSchoolSkill(school), kSchoolGenerics);
}

int Wizard::endOfAssignment() {
    IncAge();
    // At least 4 rather than exactly: no stored state can make a term endless.
    if (GetInt("Assignment") >= 4) {
        Promoted = false;
        DutyAssignment.clear();
        return kReenlistPage;
    }
    SetTerm(GetInt("Term"), GetInt("Assignment") + 1);
    DutyAssignment.clear();
    return wizard::nextDutyPage();
}

}  // namespace zv
