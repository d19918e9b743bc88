// The rules on the session in use, for the window's callers not yet given
// their session; each hands the call to the function that takes the session.
#include "rules/rules_tables.hpp"
#include "store/session.hpp"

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
