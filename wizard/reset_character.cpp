// The store and header half of a reset.
#include "wizard/reset_character.hpp"

#include "charfile/file_dates.hpp"
#include "rules/module_state.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "store/ports.hpp"

namespace zv {

void ResetCharacter() {
    using namespace Module1;
    HeaderPort& header = *ports().header;
    for (const Characteristic& c : kCharacteristics) {
        SaveInt(c.key, 0);
        header.setText(c.field, "");
    }
    header.setText(HeaderField::Nobility, "");
    SaveInt("Age", 0);
    header.setText(HeaderField::Age, "");
    SaveInt("Term", 0);
    header.setText(HeaderField::Term, "");
    SaveInt("Assignment", 0);
    SaveBool("College", false);
    SaveBool("Honors", false);
    SaveBool("Bureaucracy", false);
    SaveInt("Rank", 0);
    SaveBool("Administrator", false);
    header.setText(HeaderField::Rank, "");
    header.setText(HeaderField::Office, "");
    SaveStr("Office", "");
    DeleteSkills();
    DeleteSAs();
    DeleteBenefits();
    SaveInt("Cash", 0);
    FileModule::Dates() = {};
    ClearLog();
    ClearTermState();
}

}  // namespace zv
