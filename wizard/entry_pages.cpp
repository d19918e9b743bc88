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

namespace zv::wizard {

using namespace Module1;

// Picks between enlisting at once and trying College; with neither button selected it returns
// nothing and the page stays. College takes up to four rolls in a row (admission, graduation,
// honours, Education gained), each 2D or 1D plus a DM taken from a characteristic, and any failure
// drops into enlistment.
std::optional<Page> Wizard::collegeStep() {
    if (s_.college.selected == kEnlistmentButton) return enlistment(1);
    if (s_.college.selected != kCollegeButton) return std::nullopt;

    // The DM is added to the dice after rolling: with Education 9 a roll of 7 makes 9 and admits;
    // with Education 8 the same 7 stays 7 and is denied.
    const int admissionDM = GetInt(session_, store::key::kEducation) >= 9 ? 2 : 0;
    const int admission = Roll2Dice(session_, store::RollPurpose::atLeast("College admission", 9, admissionDM,
                                                                          "to be admitted", "DM +2 for Education 9+")) +
                          admissionDM;
    if (admission < 9) {
        AddToLog(session_, "Denied admission to College");
        return enlistment(1);
    }
    AddToLog(session_, "Admitted to College");
    const int successDM = GetInt(session_, store::key::kIntelligence) >= 8 ? 2 : 0;
    const int success = Roll2Dice(session_, store::RollPurpose::atLeast("College", 7, successDM, "to graduate",
                                                                        "DM +2 for Intelligence 8+")) +
                        successDM;
    // A failed graduation still costs a year, and enlistment then starts at assignment 2 rather
    // than 1.
    if (success < 7) {
        AddToLog(session_, "Failed to graduate from College");
        wizard::addYears(session_, 1);
        return enlistment(2);  // the college year counts as the first
    }

    // Every graduate is marked College and Bureaucracy; only honours adds Honors and Administrator
    // below.
    SaveBool(session_, store::key::kCollege, true);
    SaveBool(session_, store::key::kBureaucracy, true);
    const int honoursDM = GetInt(session_, store::key::kEducation) >= 10 ? 1 : 0;
    const int honoursRoll =
        Roll2Dice(session_, store::RollPurpose::atLeast("College honors", 10, honoursDM, "to graduate with honors",
                                                        "DM +1 for Education 10+")) +
        honoursDM;
    const bool honours = honoursRoll >= 10;
    if (honours) {
        SaveBool(session_, store::key::kHonors, true);
        AddToLog(session_, "Graduated from College with honors");
        SaveBool(session_, store::key::kAdministrator, true);
    } else {
        AddToLog(session_, "Graduated from College");
    }
    const int gainDM = GetInt(session_, store::key::kIntelligence) >= 9 ? 1 : 0;
    // 1D minus 2 plus the DM, never below 1: a 1 with Intelligence 9 gives 0, raised to 1; a 6
    // gives 5.
    const int gain = std::max(
        1, Roll1Die(session_, {"Education gained at College", "1D-2, at least +1 (DM +1 for Intelligence 9+)", 0, 0}) -
               2 + gainDM);
    AddToLog(session_, "Edu +" + std::to_string(gain));
    // Stored as gained, even past 15; the header digit stops at "F".
    const int education = GetInt(session_, store::key::kEducation) + gain;
    SaveInt(session_, store::key::kEducation, education);
    session_.ports().header->setText(HeaderField::Edu, Hx(education));
    wizard::addYears(session_, 4);

    AddToLog(session_, "Automatically enlisted in Zelvars");
    IncRank(session_);
    // Graduates enter term 1 at assignment 1, after the four college years.
    SetTerm(session_, 1, 1);
    // An honours graduate chooses the office on Page::OfficeHonors; firstTerm tells that page to
    // give the initial training there.
    if (honours) {
        s_.term.firstTerm = true;
        return Page::OfficeHonors;
    }
    // The same steps as officeStart, but the next page comes from nextDutyPage rather than always
    // Page::AutoDuty.
    const std::string office = GetOffice(session_);
    wizard::setOffice(session_, office);
    AddToLog(session_, "Assigned to " + office + " Office");
    DoInitialTraining(session_, office);
    return wizard::nextDutyPage(session_);
}

// `firstAssignment` goes to SetTerm as the assignment the first term starts at. A failed
// enlistment gets one 1D draft roll, and only a 4 drafts into Zelvars; any other result ends
// creation with no page change.
std::optional<Page> Wizard::enlistment(int firstAssignment) {
    // Up to +3: Intelligence 6 and Strength 8 together let a roll of 4 enlist.
    const int enlistDM = (GetInt(session_, store::key::kIntelligence) >= 6 ? 1 : 0) +
                         (GetInt(session_, store::key::kStrength) >= 8 ? 2 : 0);
    const int roll = Roll2Dice(session_, store::RollPurpose::atLeast("Enlistment", 7, enlistDM, "to enlist",
                                                                     "DM +1 for Intelligence 6+, +2 for Strength 8+")) +
                     enlistDM;
    if (roll >= 7) {
        AddToLog(session_, "Successfully enlisted in Zelvars");
    } else {
        AddToLog(session_, "Failed enlistment attempt");
        if (Roll1Die(session_, {"Draft", "4 to be drafted into Zelvars", 4, 4}) != 4) {
            // Drafted elsewhere: Page::College goes blank and only Roll helps.
            s_.collegePlacardVisible = false;
            AddToLog(session_, "Press Roll to start over");
            return std::nullopt;
        }
        AddToLog(session_, "Drafted into Zelvars");
    }
    SetTerm(session_, 1, firstAssignment);
    return officeStart();
}

// Shared by enlistment and the draft: the office from GetOffice is set, logged and trained for,
// then the duty is found.
Page Wizard::officeStart() {
    const std::string office = GetOffice(session_);
    wizard::setOffice(session_, office);
    AddToLog(session_, "Assigned to " + office + " Office");
    DoInitialTraining(session_, office);
    return Page::AutoDuty;
}

// The selected button indexes the captions through at(), which throws if the index lies outside
// them.
Page Wizard::officeHonorsStep() {
    const auto& captions = choiceCaptions(ChoiceGroup::OfficeHonors);
    const std::string& office = captions.at(static_cast<size_t>(s_.officeHonors.selected));
    wizard::setOffice(session_, office);
    AddToLog(session_, "Selected " + office + " Office");
    // Training is given only while firstTerm is set, and the flag is cleared here, so it happens
    // once.
    if (s_.term.firstTerm) {
        DoInitialTraining(session_, office);
        s_.term.firstTerm = false;
    }
    if (GetBool(session_, store::key::kAdministrator)) return Page::DutyDM;
    // Cleared, as on a declined transfer, so Page::AutoDuty finds the duty afresh; only an
    // administrator rolls it on Page::DutyDM.
    s_.term.dutyAssignment.clear();
    return Page::AutoDuty;
}

}  // namespace zv::wizard
