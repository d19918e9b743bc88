// The rules on the session in use, for callers not yet given their session;
// each hands the call to the function that takes the session.
#include "rules/rules_tables.hpp"
#include "store/session.hpp"

using zv::Sex;

std::optional<int> zv::rules::survivalTarget(const std::string& office, const std::string& assignment) {
    return zv::rules::survivalTarget(zv::session(), office, assignment);
}
std::optional<int> zv::rules::promotionTarget(const std::string& office, const std::string& assignment) {
    return zv::rules::promotionTarget(zv::session(), office, assignment);
}
std::optional<int> zv::rules::skillsTarget(const std::string& office, const std::string& assignment) {
    return zv::rules::skillsTarget(zv::session(), office, assignment);
}
std::optional<std::string> zv::rules::schoolAssignment(const std::string& office, int roll) {
    return zv::rules::schoolAssignment(zv::session(), office, roll);
}
std::optional<std::string> zv::rules::schoolSkill(const std::string& school, int roll) {
    return zv::rules::schoolSkill(zv::session(), school, roll);
}
std::optional<std::string> zv::rules::skillTableEntry(const std::string& category, int roll) {
    return zv::rules::skillTableEntry(zv::session(), category, roll);
}
std::optional<std::string> zv::rules::materialBenefit(int roll) {
    return zv::rules::materialBenefit(zv::session(), roll);
}
std::optional<int> zv::rules::cashBenefit(int roll) { return zv::rules::cashBenefit(zv::session(), roll); }
std::optional<std::string> zv::rules::nobleTitle(bool female, int position) {
    return zv::rules::nobleTitle(zv::session(), female, position);
}
std::optional<std::string> zv::rules::rankTitle(bool administrator, int position) {
    return zv::rules::rankTitle(zv::session(), administrator, position);
}
std::optional<std::vector<std::string>> zv::rules::officeSkillSet(const std::string& office) {
    return zv::rules::officeSkillSet(zv::session(), office);
}
std::optional<std::vector<std::string>> zv::rules::skillSet(const std::string& generic) {
    return zv::rules::skillSet(zv::session(), generic);
}
std::optional<std::vector<std::string>> zv::rules::allSkills() { return zv::rules::allSkills(zv::session()); }
std::optional<std::vector<std::string>> zv::rules::bladeSet() { return zv::rules::bladeSet(zv::session()); }
std::optional<std::vector<std::string>> zv::rules::gunSet() { return zv::rules::gunSet(zv::session()); }
std::optional<std::vector<std::string>> zv::rules::givenNames(Sex sex) {
    return zv::rules::givenNames(zv::session(), sex);
}
std::optional<std::vector<std::string>> zv::rules::familyNames() { return zv::rules::familyNames(zv::session()); }
std::optional<std::string> zv::rules::skillDescription(const std::string& name) {
    return zv::rules::skillDescription(zv::session(), name);
}
std::optional<std::string> zv::rules::bladeDescription(const std::string& name) {
    return zv::rules::bladeDescription(zv::session(), name);
}
std::optional<std::string> zv::rules::gunDescription(const std::string& name) {
    return zv::rules::gunDescription(zv::session(), name);
}
std::vector<std::string> Module1::GetAllSkills() { return Module1::GetAllSkills(zv::session()); }
std::string Module1::GetSkillDescription(const std::string& name) {
    return Module1::GetSkillDescription(zv::session(), name);
}
std::vector<std::string> Module1::GetBladeSet() { return Module1::GetBladeSet(zv::session()); }
std::vector<std::string> Module1::GetGunSet() { return Module1::GetGunSet(zv::session()); }
std::string Module1::GetBladeDescription(const std::string& name) {
    return Module1::GetBladeDescription(zv::session(), name);
}
std::string Module1::GetGunDescription(const std::string& name) {
    return Module1::GetGunDescription(zv::session(), name);
}
