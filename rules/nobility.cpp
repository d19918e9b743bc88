// The noble title that goes with Social Standing 11 and up, by sex.
#include "rules/characteristics.hpp"

#include "rules/rules_tables.hpp"
#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace Module1 {

void SetNobility(zv::store::Session& session, const std::string& sex) {
    const bool female = zv::sameText(sex, "Female");
    if (!female && !zv::sameText(sex, "Male")) return;
    if (!zv::store::connect(session)) return;
    const auto social = zv::store::findInt(session, zv::store::key::kSocial);
    if (!social) return;
    if (*social <= 10) {
        session.ports().header->setText(zv::HeaderField::Nobility, "");
        return;
    }
    // Social 11 is the first row of the ladder. A value beyond the last row
    // has no title: the field keeps what it shows and nothing is logged,
    // rather than logging a title line with no title.
    const auto title = zv::rules::nobleTitle(session, female, *social - 10);
    if (!title || title->empty()) return;
    session.ports().header->setText(zv::HeaderField::Nobility, *title);
    AddToLog(session, "Noble Title=" + *title);
}

}  // namespace Module1
