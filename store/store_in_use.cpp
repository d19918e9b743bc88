// The character store's functions on the session in use, for the window's
// callers that are not given their session yet; each hands the call to the
// function that takes the session.
#include "store/character_store.hpp"
#include "store/session.hpp"

namespace Module1 {

using zv::session;

int GetInt(const std::string& key) { return GetInt(session(), key); }
int SkillLevel(const std::string& name) { return SkillLevel(session(), name); }
void AddBenefit(const std::string& name) { AddBenefit(session(), name); }
std::vector<std::string> GetBenefits() { return GetBenefits(session()); }

}  // namespace Module1
