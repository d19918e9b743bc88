// The term counter and the rank: storing, showing and logging them.
#include "rules/terms.hpp"

#include <climits>

#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace Module1 {

void SetTerm(int term, int assignment) {
    SaveInt(zv::key::kTerm, term);
    zv::ports().header->setText(zv::HeaderField::Term, std::to_string(term));
    SaveInt(zv::key::kAssignment, assignment);
    AddToLog("Term " + std::to_string(term) + " Assignment " + std::to_string(assignment));
    BoldLastLogLine();
}

void IncRank() {
    if (!zv::store::connect()) return;
    const auto rank = zv::store::findInt(zv::key::kRank);
    if (!rank) return;
    const int raised = *rank < INT_MAX ? *rank + 1 : *rank;
    if (!zv::store::updateInt(zv::key::kRank, raised)) return;
    const bool administrator = zv::store::findBool(zv::key::kAdministrator).value_or(false);
    // The raised rank stays stored whatever the title lookup gives. With no
    // title for it (the rules database failed, or the rank is beyond the
    // ladder's rows) the field keeps its title and no line is logged: a
    // "Promoted to " line without a title would tell the reader nothing.
    const auto title = zv::rules::rankTitle(administrator, raised);
    if (!title || title->empty()) return;
    zv::ports().header->setText(zv::HeaderField::Rank, *title);
    AddToLog("Promoted to " + *title);
}

}  // namespace Module1
