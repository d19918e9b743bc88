// Small steps that several pages of the wizard share.
#include "wizard/wizard_helpers.hpp"

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"

namespace zv::wizard {

// Reads the office from the header, not the store; setOffice writes both, so after it the two
// agree.
std::string officeShown(store::Session& session) { return session.ports().header->text(HeaderField::Office); }

void setOffice(store::Session& session, const std::string& office) {
    session.ports().header->setText(HeaderField::Office, office);
    Module1::SaveStr(session, store::key::kOffice, office);
}

Page nextDutyPage(store::Session& session) {
    // The stored administrator flag picks the page: true leads to the duty checkbox page, false
    // straight to the automatic roll.
    return Module1::GetBool(session, store::key::kAdministrator) ? Page::DutyDM : Page::AutoDuty;
}

void addYears(store::Session& session, int years) {
    // For example, a stored age of 18 plus 4 years gives 22, which is saved, shown as "22" and
    // logged as "Age=22".
    const int age = Module1::GetInt(session, store::key::kAge) + years;
    Module1::SaveInt(session, store::key::kAge, age);
    session.ports().header->setText(HeaderField::Age, std::to_string(age));
    Module1::AddToLog(session, "Age=" + std::to_string(age));
}

}  // namespace zv::wizard
