// Schools: where a training year sends the character, and what a school
// teaches.
#include "rules/assignment.hpp"

#include "rules/rules_tables.hpp"
#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/dice.hpp"
#include "store/store_keys.hpp"

namespace {

// An administrator rolls again whenever the commission comes up. Rules data
// in which an office has no other school would make that roll forever, so
// the attempts stop here and the year goes without a school.
constexpr int kMaxSchoolAttempts = 100;

}  // namespace

namespace Module1 {

std::string GetSchoolAssignment(zv::store::Session& session, const std::string& office) {
    const bool administrator = GetBool(session, zv::store::key::kAdministrator);
    std::string result;
    for (int attempt = 0; attempt < kMaxSchoolAttempts; ++attempt) {
        const int roll = Roll1Die(session, {"School, " + office + " Office", "on its school table", 0, 0});
        const auto school = zv::rules::schoolAssignment(session, office, roll);
        // The database failed (and said so). Rolling on would only repeat the
        // report; what is left over here is at most a commission that an
        // administrator must not be given again.
        if (!school) return "";
        // An attempt that finds no row keeps the result it had.
        if (!school->empty()) result = *school;
        if (!administrator || !zv::sameText(result, "Administrator")) return result;
    }
    return "";
}

std::string GetSchoolSkill(zv::store::Session& session, const std::string& school) {
    const int roll = Roll1Die(
        session, {"Skill at " + school, "on its skill table", 0, 0});  // rolled even when the lookup then fails
    return zv::rules::schoolSkill(session, school, roll).value_or("");
}

}  // namespace Module1
