// Small steps that several pages of the wizard share.
#include "wizard/wizard_helpers.hpp"

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"

namespace zv::wizard {

std::string officeShown() { return ports().header->text(HeaderField::Office); }

void setOffice(const std::string& office) {
    ports().header->setText(HeaderField::Office, office);
    Module1::SaveStr(key::kOffice, office);
}

Page nextDutyPage() { return Module1::GetBool(key::kAdministrator) ? Page::DutyDM : Page::AutoDuty; }

void addYears(int years) {
    const int age = Module1::GetInt(key::kAge) + years;
    Module1::SaveInt(key::kAge, age);
    ports().header->setText(HeaderField::Age, std::to_string(age));
    Module1::AddToLog("Age=" + std::to_string(age));
}

}  // namespace zv::wizard
