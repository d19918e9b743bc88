// Page::AutoDuty and Page::Events, the automatic part of a term: the year's duty, survival,
// promotion, mission and school skills, and the end of each year.
#include "rules/assignment.hpp"
#include "rules/module_state.hpp"
#include "core/same_text.hpp"
#include "rules/skill_tables.hpp"
#include "rules/terms.hpp"
#include "rules/characteristics.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"
#include "wizard/wizard_helpers.hpp"

namespace zv {

using namespace Module1;

std::optional<Page> Wizard::enterAutomaticDuty() {
    // Page::DutyDM may have rolled the duty already; otherwise every year rolls afresh.
    if (s_.term.dutyAssignment.empty())
        s_.term.dutyAssignment = GetDutyAssignment(Roll2Dice({"Duty", "on the duty table", 0, 0}));
    if (!sameText(s_.term.dutyAssignment, "Transfer")) {
        AddToLog("Assigned to " + s_.term.dutyAssignment);
        return Page::Events;
    }
    if (s_.term.transfer) {
        // Offered before and not taken up: this time it simply happens.
        carryOutTransfer();
        return Page::Events;
    }
    s_.term.transfer = true;
    return Page::Transfer;
}

void Wizard::carryOutTransfer() {
    SaveBool(key::kBureaucracy, true);
    const std::string office = GetOffice();  // now from the bureaucracy's offices
    wizard::setOffice(office);
    AddToLog("Transferred to " + office + " Office");
    // The new rank equals the term number.
    SaveInt(key::kRank, GetInt(key::kTerm) - 1);
    IncRank();
    s_.term.dutyAssignment = GetDutyAssignment(Roll2Dice({"Duty", "on the duty table", 0, 0}));
    AddToLog("Assigned to " + s_.term.dutyAssignment);
    s_.term.transfer = false;
}

std::optional<Page> Wizard::enterAssignmentEvents() {
    const std::string office = wizard::officeShown();
    if (s_.term.promotionSkill) {
        // Back from the promotion skill: survival and promotion are done.
        s_.term.promotionSkill = false;
    } else {
        const int survival = GetSurvival(office, s_.term.dutyAssignment);
        if (survival == 0) {
            AddToLog("Character suffered death");
            AddToLog("Press Roll to start over");
            return Page::Final;
        }
        if (survival == -1) AddToLog("Character injured");

        // An administrator is promoted at most once a term.
        if (GetBool(key::kBureaucracy) && !(GetBool(key::kAdministrator) && s_.term.promoted)) {
            if (GetPromotion(office, s_.term.dutyAssignment) && GetInt(key::kRank) < kHighestRank) {
                IncRank();
                if (!GetBool(key::kAdministrator)) {
                    s_.term.promotionSkill = true;
                    return Page::Skill;  // Page::Skill's Continue comes back here
                }
                s_.term.promoted = true;
                ResolveEntry(session_, GetSkillTableSkill("Admin Rank"), kAdminRankGenerics);
            }
        }
    }

    if (sameText(s_.term.dutyAssignment, "Special Mission") || sameText(s_.term.dutyAssignment, "War Mission"))
        ResolveEntry(session_, GetSkillTableSkill("Mission"), kMissionGenerics);

    if (GetSkill(office, s_.term.dutyAssignment)) {
        if (!sameText(s_.term.dutyAssignment, "Training")) return Page::Skill;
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
        SaveBool(key::kAdministrator, true);
        SaveInt(key::kRank, 0);
        IncRank();
        AddSkill("Administration");
        AddToLog("Administration +1");
    } else if (containsText({"Ship", "Intelligence", "Contact"}, school)) {
        skills = 2;
    } else if (containsText({"Technical", "Specialist", "Field Training"}, school)) {
        skills = 1;
    }
    for (int i = 0; i < skills; ++i) ResolveEntry(session_, GetSchoolSkill(school), kSchoolGenerics);
}

Page Wizard::endOfAssignment() {
    IncAge();
    // At least 4 rather than exactly: no stored state can make a term endless.
    if (GetInt(key::kAssignment) >= 4) {
        s_.term.promoted = false;
        s_.term.dutyAssignment.clear();
        return Page::Reenlist;
    }
    SetTerm(GetInt(key::kTerm), GetInt(key::kAssignment) + 1);
    s_.term.dutyAssignment.clear();
    return wizard::nextDutyPage();
}

}  // namespace zv
