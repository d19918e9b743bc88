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
        SaveInt(session, c.key, 0);
        header.setText(c.field, "");
    }
    header.setText(HeaderField::Nobility, "");
    SaveInt(session, key::kAge, 0);
    header.setText(HeaderField::Age, "");
    SaveInt(session, key::kTerm, 0);
    header.setText(HeaderField::Term, "");
    SaveInt(session, key::kAssignment, 0);
    SaveBool(session, key::kCollege, false);
    SaveBool(session, key::kHonors, false);
    SaveBool(session, key::kBureaucracy, false);
    SaveInt(session, key::kRank, 0);
    SaveBool(session, key::kAdministrator, false);
    header.setText(HeaderField::Rank, "");
    header.setText(HeaderField::Office, "");
    SaveStr(session, key::kOffice, "");
    DeleteSkills(session);
    DeleteSAs(session);
    DeleteBenefits(session);
    SaveInt(session, key::kCash, 0);
    FileModule::Dates(session) = {};
    ClearLog(session);
    ClearTermState(session);
}

}  // namespace zv
