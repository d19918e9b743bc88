// Small steps that several pages of the wizard share.
#pragma once

#include <string>

#include "core/ports.hpp"
#include "wizard/wizard.hpp"

namespace zv::wizard {

// The office as the header shows it: the wizard's working copy.
std::string officeShown(store::Session& session);
// Shows the office in the header and stores it.
void setOffice(store::Session& session, const std::string& office);
// The page where the next assignment's duty is decided: the administrator's
// duty option, or the automatic duty roll.
Page nextDutyPage(store::Session& session);
// Adds years to the stored age, shows and logs it.
void addYears(store::Session& session, int years);

}  // namespace zv::wizard
