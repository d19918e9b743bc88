// The Roll button and the reset of a character: the header's own steps with
// the wizard's half (Page::College, its contents hidden or shown).
#include "wizard/wizard.hpp"

#include <utility>

#include "rules/characteristics.hpp"
#include "rules/terms.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/hex_digits.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"
#include "wizard/reset_character.hpp"

namespace zv::wizard {

void Wizard::resetData() {
    if (beforeReset) beforeReset();
    resetInClick_ = true;
    runAction([this] {
        ResetCharacter(session_);
        s_.dice = {};
        useDiceOfCharacter();
        // Every page's choices as they were at start: nothing the last
        // character chose carries over to the next.
        const WizardState fresh;
        s_.college = fresh.college;
        s_.collegeContinueEnabled = fresh.collegeContinueEnabled;
        s_.officeHonors = fresh.officeHonors;
        s_.officeHonorsContinueEnabled = fresh.officeHonorsContinueEnabled;
        s_.dutyDMChecked = fresh.dutyDMChecked;
        s_.transferChecked = fresh.transferChecked;
        s_.officeReassignChecked = fresh.officeReassignChecked;
        s_.officeConfirmChecked = fresh.officeConfirmChecked;
        s_.skill = fresh.skill;
        s_.skillContinueEnabled = fresh.skillContinueEnabled;
        s_.reenlist = fresh.reenlist;
        s_.reenlistContinueEnabled = fresh.reenlistContinueEnabled;
        s_.muster = fresh.muster;
        s_.musterContinueEnabled = fresh.musterContinueEnabled;
        // No generation step can start until the next Roll.
        s_.collegePlacardVisible = false;
        showPage(Page::College);
    });
}

void Wizard::roll() {
    const Click outer = std::exchange(click_, Click::Roll);
    runAction([this] { rollStep(); });
    click_ = outer;
}

void Wizard::rollStep() {
    using namespace Module1;
    resetData();
    // The choice of dice is made here, for the character's whole career.
    s_.dice.atTable = tableDice ? rollAtTable : session_.dice().userDice();
    useDiceOfCharacter();
    if (s_.dice.atTable) AddToLog(session_, store::kTableDiceLogLine);
    HeaderPort& header = *session_.ports().header;
    SaveInt(session_, store::key::kAge, 18);
    header.setText(HeaderField::Age, "18");
    AddToLog(session_, "Age=18");
    for (const store::Characteristic& c : store::kCharacteristics) {
        // "Strength=" names the roll: "Strength: roll 2D".
        const std::string label = c.rollLabel;
        const int value = Roll2Dice(session_, {label.substr(0, label.size() - 1), {}, 0, 0});
        SaveInt(session_, c.key, value);
        header.setText(c.field, Hx(value));
        AddToLog(session_, c.rollLabel + Hx(value));
    }
    if (header.sex() == Sex::Male)
        SetNobility(session_, "Male");
    else if (header.sex() == Sex::Female)
        SetNobility(session_, "Female");
    SetTerm(session_, 0, 0);
    s_.college.enabled = {true, true};
    s_.collegePlacardVisible = true;
    showPage(Page::College);
}

void Wizard::showFinalPage() {
    runAction([this] {
        s_.finalPlacardVisible = true;
        showPage(Page::Final);
    });
}

}  // namespace zv::wizard
