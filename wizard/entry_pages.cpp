// Page::College and Page::OfficeHonors: college or enlistment, the draft, and the honours
// graduate's choice of office; both lead into the first term.
#include <algorithm>

#include "rules/module_state.hpp"
#include "rules/terms.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/hex_digits.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"
#include "wizard/wizard_helpers.hpp"

namespace zv {

using namespace Module1;

std::optional<Page> Wizard::collegeStep() {
    if (s_.college.selected == kEnlistmentButton) return enlistment(1);
    if (s_.college.selected != kCollegeButton) return std::nullopt;

    const int admissionDM = GetInt(key::kEducation) >= 9 ? 2 : 0;
    const int admission = Roll2Dice(RollPurpose::atLeast("College admission", 9, admissionDM, "to be admitted",
                                                         "DM +2 for Education 9+")) +
                          admissionDM;
    if (admission < 9) {
        AddToLog("Denied admission to College");
        return enlistment(1);
    }
    AddToLog("Admitted to College");
    const int successDM = GetInt(key::kIntelligence) >= 8 ? 2 : 0;
    const int success =
        Roll2Dice(RollPurpose::atLeast("College", 7, successDM, "to graduate", "DM +2 for Intelligence 8+")) +
        successDM;
    if (success < 7) {
        AddToLog("Failed to graduate from College");
        wizard::addYears(1);
        return enlistment(2);  // the college year counts as the first
    }

    SaveBool(key::kCollege, true);
    SaveBool(key::kBureaucracy, true);
    const int honoursDM = GetInt(key::kEducation) >= 10 ? 1 : 0;
    const int honoursRoll = Roll2Dice(RollPurpose::atLeast("College honors", 10, honoursDM, "to graduate with honors",
                                                           "DM +1 for Education 10+")) +
                            honoursDM;
    const bool honours = honoursRoll >= 10;
    if (honours) {
        SaveBool(key::kHonors, true);
        AddToLog("Graduated from College with honors");
        SaveBool(key::kAdministrator, true);
    } else {
        AddToLog("Graduated from College");
    }
    const int gainDM = GetInt(key::kIntelligence) >= 9 ? 1 : 0;
    const int gain =
        std::max(1, Roll1Die({"Education gained at College", "1D-2, at least +1 (DM +1 for Intelligence 9+)", 0, 0}) -
                        2 + gainDM);
    AddToLog("Edu +" + std::to_string(gain));
    // Stored as gained, even past 15; the header digit stops at "F".
    const int education = GetInt(key::kEducation) + gain;
    SaveInt(key::kEducation, education);
    ports().header->setText(HeaderField::Edu, Hx(education));
    wizard::addYears(4);

    AddToLog("Automatically enlisted in Zelvars");
    IncRank();
    SetTerm(1, 1);
    if (honours) {
        s_.term.firstTerm = true;
        return Page::OfficeHonors;
    }
    const std::string office = GetOffice();
    wizard::setOffice(office);
    AddToLog("Assigned to " + office + " Office");
    DoInitialTraining(office);
    return wizard::nextDutyPage();
}

std::optional<Page> Wizard::enlistment(int firstAssignment) {
    const int enlistDM = (GetInt(key::kIntelligence) >= 6 ? 1 : 0) + (GetInt(key::kStrength) >= 8 ? 2 : 0);
    const int roll = Roll2Dice(RollPurpose::atLeast("Enlistment", 7, enlistDM, "to enlist",
                                                    "DM +1 for Intelligence 6+, +2 for Strength 8+")) +
                     enlistDM;
    if (roll >= 7) {
        AddToLog("Successfully enlisted in Zelvars");
    } else {
        AddToLog("Failed enlistment attempt");
        if (Roll1Die({"Draft", "4 to be drafted into Zelvars", 4, 4}) != 4) {
            // Drafted elsewhere: Page::College goes blank and only Roll helps.
            s_.collegePlacardVisible = false;
            AddToLog("Press Roll to start over");
            return std::nullopt;
        }
        AddToLog("Drafted into Zelvars");
    }
    SetTerm(1, firstAssignment);
    return officeStart();
}

Page Wizard::officeStart() {
    const std::string office = GetOffice();
    wizard::setOffice(office);
    AddToLog("Assigned to " + office + " Office");
    DoInitialTraining(office);
    return Page::AutoDuty;
}

Page Wizard::officeHonorsStep() {
    const auto& captions = choiceCaptions(ChoiceGroup::OfficeHonors);
    const std::string& office = captions.at(static_cast<size_t>(s_.officeHonors.selected));
    wizard::setOffice(office);
    AddToLog("Selected " + office + " Office");
    if (s_.term.firstTerm) {
        DoInitialTraining(office);
        s_.term.firstTerm = false;
    }
    if (GetBool(key::kAdministrator)) return Page::DutyDM;
    s_.term.dutyAssignment.clear();
    return Page::AutoDuty;
}

}  // namespace zv
