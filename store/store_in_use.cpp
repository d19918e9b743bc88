// The character store's functions on the session in use, for callers that
// are not given their session yet; each hands the call to the function
// that takes the session.
#include "store/character_store.hpp"
#include "store/session.hpp"

namespace zv::store {

StorePort& port() { return session().store(); }
bool connect() { return connect(session()); }
void disconnect() { disconnect(session()); }
bool actionInProgress() { return actionInProgress(session()); }
Action::Action() : Action(session()) {}
std::optional<int> findInt(const std::string& key) { return findInt(session(), key); }
std::optional<bool> findBool(const std::string& key) { return findBool(session(), key); }
bool updateInt(const std::string& key, int value) { return updateInt(session(), key, value); }
std::vector<Entry> skillRows() { return skillRows(session()); }
std::vector<Entry> benefitRows() { return benefitRows(session()); }
std::vector<Entry> assignmentRows() { return assignmentRows(session()); }
void addSkillTimes(const std::string& name, int times) { addSkillTimes(session(), name, times); }
void addBenefitTimes(const std::string& name, int times) { addBenefitTimes(session(), name, times); }
void addSATimes(const std::string& name, int times) { addSATimes(session(), name, times); }

}  // namespace zv::store

namespace Module1 {

using zv::session;

void SaveInt(const std::string& key, int value) { SaveInt(session(), key, value); }
void SaveBool(const std::string& key, bool value) { SaveBool(session(), key, value); }
void SaveStr(const std::string& key, const std::string& value) { SaveStr(session(), key, value); }
int GetInt(const std::string& key) { return GetInt(session(), key); }
bool GetBool(const std::string& key) { return GetBool(session(), key); }
std::string GetStr(const std::string& key) { return GetStr(session(), key); }
void AddSkill(const std::string& name) { AddSkill(session(), name); }
int SkillLevel(const std::string& name) { return SkillLevel(session(), name); }
bool HasGambling() { return HasGambling(session()); }
void CheckSkillLimit() { CheckSkillLimit(session()); }
std::vector<std::string> GetSkills() { return GetSkills(session()); }
void DeleteSkills() { DeleteSkills(session()); }
void AddBenefit(const std::string& name) { AddBenefit(session(), name); }
bool HasBenefit(const std::string& name) { return HasBenefit(session(), name); }
std::vector<std::string> GetBenefits() { return GetBenefits(session()); }
void DeleteBenefits() { DeleteBenefits(session()); }
void AddSA(const std::string& name) { AddSA(session(), name); }
std::vector<std::string> GetSAs() { return GetSAs(session()); }
void DeleteSAs() { DeleteSAs(session()); }

}  // namespace Module1
