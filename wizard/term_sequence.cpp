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

namespace zv::wizard {

using namespace Module1;

std::optional<Page> Wizard::enterAutomaticDuty() {
    // Page::DutyDM may have rolled the duty already; otherwise every year rolls afresh.
    if (s_.term.dutyAssignment.empty())
        s_.term.dutyAssignment = GetDutyAssignment(session_, Roll2Dice(session_, {"Duty", "on the duty table", 0, 0}));
    if (!sameText(s_.term.dutyAssignment, "Transfer")) {
        AddToLog(session_, "Assigned to " + s_.term.dutyAssignment);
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
    SaveBool(session_, store::key::kBureaucracy, true);
    const std::string office = GetOffice(session_);  // now from the bureaucracy's offices
    wizard::setOffice(session_, office);
    AddToLog(session_, "Transferred to " + office + " Office");
    // The new rank equals the term number.
    SaveInt(session_, store::key::kRank, GetInt(session_, store::key::kTerm) - 1);
    IncRank(session_);
    s_.term.dutyAssignment = GetDutyAssignment(session_, Roll2Dice(session_, {"Duty", "on the duty table", 0, 0}));
    AddToLog(session_, "Assigned to " + s_.term.dutyAssignment);
    s_.term.transfer = false;
}

std::optional<Page> Wizard::enterAssignmentEvents() {
    const std::string office = wizard::officeShown(session_);
    if (s_.term.promotionSkill) {
        // Back from the promotion skill: survival and promotion are done.
        s_.term.promotionSkill = false;
    } else {
        const int survival = GetSurvival(session_, office, s_.term.dutyAssignment);
        if (survival == 0) {
            AddToLog(session_, "Character suffered death");
            AddToLog(session_, "Press Roll to start over");
            return Page::Final;
        }
        if (survival == -1) AddToLog(session_, "Character injured");

        // An administrator is promoted at most once a term.
        if (GetBool(session_, store::key::kBureaucracy) &&
            !(GetBool(session_, store::key::kAdministrator) && s_.term.promoted)) {
            if (GetPromotion(session_, office, s_.term.dutyAssignment) &&
                GetInt(session_, store::key::kRank) < rules::kHighestRank) {
                IncRank(session_);
                if (!GetBool(session_, store::key::kAdministrator)) {
                    s_.term.promotionSkill = true;
                    return Page::Skill;  // Page::Skill's Continue comes back here
                }
                s_.term.promoted = true;
                rules::ResolveEntry(session_, GetSkillTableSkill(session_, "Admin Rank"), rules::kAdminRankGenerics);
            }
        }
    }

    if (sameText(s_.term.dutyAssignment, "Special Mission") || sameText(s_.term.dutyAssignment, "War Mission"))
        rules::ResolveEntry(session_, GetSkillTableSkill(session_, "Mission"), rules::kMissionGenerics);

    if (GetSkill(session_, office, s_.term.dutyAssignment)) {
        if (!sameText(s_.term.dutyAssignment, "Training")) return Page::Skill;
        attendSchool(office);
    }
    return endOfAssignment();
}

void Wizard::attendSchool(const std::string& office) {
    const std::string school = GetSchoolAssignment(session_, office);
    AddToLog(session_, "Assigned to " + school + " School");
    AddSA(session_, sameText(school, "Field Training") ? school : school + " School");
    int skills = 0;
    if (sameText(school, "Administrator")) {
        // A commission: administrator rank 1 and its skill.
        SaveBool(session_, store::key::kAdministrator, true);
        SaveInt(session_, store::key::kRank, 0);
        IncRank(session_);
        AddSkill(session_, "Administration");
        AddToLog(session_, "Administration +1");
    } else if (containsText({"Ship", "Intelligence", "Contact"}, school)) {
        skills = 2;
    } else if (containsText({"Technical", "Specialist", "Field Training"}, school)) {
        skills = 1;
    }
    for (int i = 0; i < skills; ++i)
        rules::ResolveEntry(session_, GetSchoolSkill(session_, school), rules::kSchoolGenerics);
}

Page Wizard::endOfAssignment() {
    IncAge(session_);
    // At least 4 rather than exactly: no stored state can make a term endless.
    if (GetInt(session_, store::key::kAssignment) >= 4) {
        s_.term.promoted = false;
        s_.term.dutyAssignment.clear();
        return Page::Reenlist;
    }
    SetTerm(session_, GetInt(session_, store::key::kTerm), GetInt(session_, store::key::kAssignment) + 1);
    s_.term.dutyAssignment.clear();
    return wizard::nextDutyPage(session_);
}

}  // namespace zv::wizard
