// The term counter and the rank: storing, showing and logging them.
#include "rules/terms.hpp"

#include <climits>

#include "rules/rules_tables.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace Module1 {

void SetTerm(zv::store::Session& session, int term, int assignment) {
    SaveInt(session, zv::store::key::kTerm, term);
    session.ports().header->setText(zv::HeaderField::Term, std::to_string(term));
    SaveInt(session, zv::store::key::kAssignment, assignment);
    AddToLog(session, "Term " + std::to_string(term) + " Assignment " + std::to_string(assignment));
    BoldLastLogLine(session);
}

void IncRank(zv::store::Session& session) {
    if (!zv::store::connect(session)) return;
    const auto rank = zv::store::findInt(session, zv::store::key::kRank);
    if (!rank) return;
    const int raised = *rank < INT_MAX ? *rank + 1 : *rank;
    if (!zv::store::updateInt(session, zv::store::key::kRank, raised)) return;
    const bool administrator = zv::store::findBool(session, zv::store::key::kAdministrator).value_or(false);
    // The raised rank stays stored whatever the title lookup gives. With no
    // title for it (the rules database failed, or the rank is beyond the
    // ladder's rows) the field keeps its title and no line is logged: a
    // "Promoted to " line without a title would tell the reader nothing.
    const auto title = zv::rules::rankTitle(session, administrator, raised);
    if (!title || title->empty()) return;
    session.ports().header->setText(zv::HeaderField::Rank, *title);
    AddToLog(session, "Promoted to " + *title);
}

}  // namespace Module1
