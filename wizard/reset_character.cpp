// The store and header half of a reset.
#include "wizard/reset_character.hpp"

#include "charfile/file_dates.hpp"
#include "rules/module_state.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv::wizard {

// Wipes the character held by the session: each stored value goes to zero, false or empty, each
// header field it fills is blanked, and its lists, cash, file dates, log and term state are
// cleared. The session's header port is dereferenced without a check, so it must be set.
void ResetCharacter(store::Session& session) {
    using namespace Module1;
    HeaderPort& header = *session.ports().header;
    // Each characteristic is zeroed in the store and blanked on its header field in the same pass,
    // so the store and the header agree.
    for (const store::Characteristic& c : store::kCharacteristics) {
        SaveInt(session, c.key, 0);
        header.setText(c.field, "");
    }
    header.setText(HeaderField::Nobility, "");
    SaveInt(session, store::key::kAge, 0);
    header.setText(HeaderField::Age, "");
    SaveInt(session, store::key::kTerm, 0);
    header.setText(HeaderField::Term, "");
    // These values have no header field of their own. Rank's text and the office are cleared just
    // below.
    SaveInt(session, store::key::kAssignment, 0);
    SaveBool(session, store::key::kCollege, false);
    SaveBool(session, store::key::kHonors, false);
    SaveBool(session, store::key::kBureaucracy, false);
    SaveInt(session, store::key::kRank, 0);
    SaveBool(session, store::key::kAdministrator, false);
    header.setText(HeaderField::Rank, "");
    header.setText(HeaderField::Office, "");
    SaveStr(session, store::key::kOffice, "");
    DeleteSkills(session);
    DeleteSAs(session);
    DeleteBenefits(session);
    SaveInt(session, store::key::kCash, 0);
    // Assigning an empty value resets the file dates kept for the session.
    FileModule::Dates(session) = {};
    ClearLog(session);
    ClearTermState(session);
}

}  // namespace zv::wizard
