// Lookups in the rules database (staticdata.rsd), opened read-only and never
// created, answered from the tables the session plays by (read once per file,
// rules/rule_book.hpp). Names compare ignoring letter case and the first row
// in stored order wins. nullopt means the database could not be used (already
// reported to the user); a found-nothing result is the empty value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::rules {

// Target numbers for an office and duty; 0 when the pair has no row.
std::optional<int> survivalTarget(store::Session& session, const std::string& office, const std::string& assignment);
std::optional<int> promotionTarget(store::Session& session, const std::string& office, const std::string& assignment);
std::optional<int> skillsTarget(store::Session& session, const std::string& office, const std::string& assignment);

// Table entries for an exact roll; empty text when there is no row.
std::optional<std::string> schoolAssignment(store::Session& session, const std::string& office, int roll);
std::optional<std::string> schoolSkill(store::Session& session, const std::string& school, int roll);
std::optional<std::string> skillTableEntry(store::Session& session, const std::string& category, int roll);
std::optional<std::string> materialBenefit(store::Session& session, int roll);
std::optional<int> cashBenefit(store::Session& session, int roll);

// Titles by position (from 1) in their table's order; empty text when the
// table has no row at that position.
std::optional<std::string> nobleTitle(store::Session& session, bool female, int position);
std::optional<std::string> rankTitle(store::Session& session, bool administrator, int position);

// Lists; empty when nothing matches.
std::optional<std::vector<std::string>> officeSkillSet(store::Session& session, const std::string& office);  // by Roll
std::optional<std::vector<std::string>> skillSet(store::Session& session, const std::string& generic);       // by Name
std::optional<std::vector<std::string>> allSkills(store::Session& session);                                  // by Name
std::optional<std::vector<std::string>> bladeSet(store::Session& session);  // stored order
std::optional<std::vector<std::string>> gunSet(store::Session& session);    // stored order

// Names for a new character, in stored order: given names of one sex (both
// sexes for Sex::None), and family names. Empty when the database has no
// Names table, so an older rules file simply offers no names.
std::optional<std::vector<std::string>> givenNames(store::Session& session, Sex sex);
std::optional<std::vector<std::string>> familyNames(store::Session& session);
// The same lists without a copy, valid while `held` keeps the tables they
// are in; null when they cannot be read (reported).
struct RuleBook;
const std::vector<std::string>* givenNameList(store::Session& session, Sex sex, std::shared_ptr<const RuleBook>& held);
const std::vector<std::string>* familyNameList(store::Session& session, std::shared_ptr<const RuleBook>& held);

// Descriptions; empty text when the name has no row.
std::optional<std::string> skillDescription(store::Session& session, const std::string& name);
std::optional<std::string> bladeDescription(store::Session& session, const std::string& name);
std::optional<std::string> gunDescription(store::Session& session, const std::string& name);

// Lets the session's tables go, so the next lookup reads the file as it is
// then (tests that swap the file use it).
void disconnect(store::Session& session);

}  // namespace zv::rules

namespace Module1 {
// The rules lookups that roll no dice, as the rest of the program calls them.
std::vector<std::string> GetOfficeSkillSet(zv::store::Session& session, const std::string& office);
std::vector<std::string> GetSkillSet(zv::store::Session& session, const std::string& generic);
std::vector<std::string> GetAllSkills(zv::store::Session& session);
std::string GetSkillDescription(zv::store::Session& session, const std::string& name);
std::vector<std::string> GetBladeSet(zv::store::Session& session);
std::vector<std::string> GetGunSet(zv::store::Session& session);
std::string GetBladeDescription(zv::store::Session& session, const std::string& name);
std::string GetGunDescription(zv::store::Session& session, const std::string& name);

}  // namespace Module1
