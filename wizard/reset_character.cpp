// The store and header half of a reset.
#include "wizard/reset_character.hpp"

#include "charfile/file_dates.hpp"
#include "rules/module_state.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv {

void ResetCharacter(Session& session) {
    using namespace Module1;
    HeaderPort& header = *session.ports().header;
    for (const Characteristic& c : kCharacteristics) {
        SaveInt(c.key, 0);
        header.setText(c.field, "");
    }
    header.setText(HeaderField::Nobility, "");
    SaveInt(key::kAge, 0);
    header.setText(HeaderField::Age, "");
    SaveInt(key::kTerm, 0);
    header.setText(HeaderField::Term, "");
    SaveInt(key::kAssignment, 0);
    SaveBool(key::kCollege, false);
    SaveBool(key::kHonors, false);
    SaveBool(key::kBureaucracy, false);
    SaveInt(key::kRank, 0);
    SaveBool(key::kAdministrator, false);
    header.setText(HeaderField::Rank, "");
    header.setText(HeaderField::Office, "");
    SaveStr(key::kOffice, "");
    DeleteSkills();
    DeleteSAs();
    DeleteBenefits();
    SaveInt(key::kCash, 0);
    FileModule::Dates(session) = {};
    ClearLog();
    ClearTermState(session);
}

}  // namespace zv
