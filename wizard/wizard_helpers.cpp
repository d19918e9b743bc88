// Small steps that several pages of the wizard share.
#include "wizard/wizard_helpers.hpp"

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"

namespace zv::wizard {

std::string officeShown(zv::Session& session) { return session.ports().header->text(HeaderField::Office); }

void setOffice(zv::Session& session, const std::string& office) {
    session.ports().header->setText(HeaderField::Office, office);
    Module1::SaveStr(session, key::kOffice, office);
}

Page nextDutyPage(zv::Session& session) {
    return Module1::GetBool(session, key::kAdministrator) ? Page::DutyDM : Page::AutoDuty;
}

void addYears(zv::Session& session, int years) {
    const int age = Module1::GetInt(session, key::kAge) + years;
    Module1::SaveInt(session, key::kAge, age);
    session.ports().header->setText(HeaderField::Age, std::to_string(age));
    Module1::AddToLog(session, "Age=" + std::to_string(age));
}

}  // namespace zv::wizard
