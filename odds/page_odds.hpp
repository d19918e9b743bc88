// The exact chance of each choice on the wizard's page that leads to a roll,
// worked out by running the real wizard and rules over every way the dice
// can fall, on a scratch copy of the character.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wizard/wizard.hpp"

namespace zv::odds {

// The odds of one control: a radio button of a set, or a checkbox.
struct ControlOdds {
    std::optional<wizard::ChoiceGroup> group;  // with `index`
    int index = -1;
    std::optional<wizard::CheckBox> box;
    std::string text;  // for its tooltip, e.g. "College: admission 42%, graduation 31%, honours 6%"
    // The same figures as numbers: a chance from 0 to 1, or credits for an
    // expected cash roll, by name ("admission", "with +2 survival", …).
    std::map<std::string, double> figures;
};

struct PageOdds {
    std::vector<ControlOdds> controls;
    std::string line;  // one short line for the page; empty when nothing on it rolls
};

// The odds on the page the wizard shows. Nothing of the character, the log,
// the header, the term state or the career's dice changes.
PageOdds oddsForPage(const wizard::Wizard& wizard);

// "42%", with "<1%" and ">99%" for chances that rounding would make look
// certain, and "0%"/"100%" only when they are.
std::string percent(double chance);

}  // namespace zv::odds
