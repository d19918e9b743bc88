// The character store's operations over the store of the session in use:
// what both kinds of store share (the skill limit line, the ship kept once,
// the lists as texts) is written once here.
#include "store/character_store.hpp"

#include "core/ascii_case.hpp"
#include "store/character_value.hpp"
#include "store/creation_log.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "store/store_port.hpp"

namespace zv::store {

namespace {

constexpr const char* kShip = "Zelvar Ship";

long long skillLimit() {
    return static_cast<long long>(Module1::GetInt(key::kIntelligence)) + Module1::GetInt(key::kEducation);
}

}  // namespace

StorePort& port() { return session().store(); }

bool connect() { return port().connect(); }

void disconnect() { port().disconnect(); }

bool actionInProgress() { return port().action().depth > 0; }

Action::Action() : store_(port()) {
    ActionState& state = store_.action();
    if (state.depth++ == 0) state = {1, false, false};
}

bool Action::commit() {
    ActionState& state = store_.action();
    if (done_) return !state.failed;
    done_ = true;
    if (state.depth > 1) return !state.failed;
    const bool ok = store_.commitAction();
    state.failed = false;
    return ok;
}

void Action::abandon() {
    if (done_) return;
    done_ = true;
    if (store_.action().depth > 1) return;
    store_.abandonAction();
}

Action::~Action() {
    commit();
    --store_.action().depth;
}

std::optional<int> findInt(const std::string& key) { return port().findInt(key); }
std::optional<bool> findBool(const std::string& key) { return port().findBool(key); }

bool updateInt(const std::string& key, int value) {
    StorePort& store = port();
    store.saveInt(key, value);
    return store.usable();
}

std::vector<Entry> skillRows() { return port().rows(List::Skills); }
std::vector<Entry> benefitRows() { return port().rows(List::Benefits); }
std::vector<Entry> assignmentRows() { return port().rows(List::Assignments); }

void addSkillTimes(const std::string& name, int times) {
    if (times <= 0) return;
    StorePort& store = port();
    const long long before = store.skillTotal();
    store.addCount(List::Skills, name, times);
    const long long limit = skillLimit();
    if (before < limit && limit <= before + times) Module1::AddToLog("***Max Skill Level Limit Reached!***");
}

void addBenefitTimes(const std::string& name, int times) {
    StorePort& store = port();
    if (times <= 0 || !store.connect()) return;
    const std::optional<Entry> row = store.findEntry(List::Benefits, name);
    if (row && equalsIgnoringCase(row->name, kShip)) {
        Module1::AddToLog("Zelvar Ship already earned");
        return;
    }
    if (!store.usable()) return;
    if (!row && equalsIgnoringCase(name, kShip)) {
        store.addCount(List::Benefits, name, 1);
        if (times > 1) Module1::AddToLog("Zelvar Ship already earned");
        return;
    }
    store.addCount(List::Benefits, name, times);
}

void addSATimes(const std::string& name, int times) {
    if (times > 0) port().addCount(List::Assignments, name, times);
}

}  // namespace zv::store

namespace Module1 {

using namespace zv::store;

void SaveInt(const std::string& key, int value) { port().saveInt(key, value); }
void SaveBool(const std::string& key, bool value) { port().saveBool(key, value); }
void SaveStr(const std::string& key, const std::string& value) { port().saveText(key, value); }

int GetInt(const std::string& key) { return port().findInt(key).value_or(0); }
bool GetBool(const std::string& key) { return port().findBool(key).value_or(false); }
std::string GetStr(const std::string& key) { return port().findText(key).value_or(std::string()); }

void AddSkill(const std::string& name) {
    port().addCount(List::Skills, name, 1);
    CheckSkillLimit();
}

int SkillLevel(const std::string& name) {
    const std::optional<Entry> row = port().findEntry(List::Skills, name);
    return row ? row->count : 0;
}

// A row counts at any level.
bool HasGambling() { return port().findEntry(List::Skills, "Gambling").has_value(); }

void CheckSkillLimit() {
    const long long total = port().skillTotal();
    if (total == zv::store::skillLimit()) AddToLog("***Max Skill Level Limit Reached!***");
}

std::vector<std::string> GetSkills() { return zv::entryTexts(skillRows(), zv::kListedSkillName); }
void DeleteSkills() { port().deleteRows(List::Skills); }

void AddBenefit(const std::string& name) { addBenefitTimes(name, 1); }
bool HasBenefit(const std::string& name) { return port().findEntry(List::Benefits, name).has_value(); }
std::vector<std::string> GetBenefits() { return zv::entryTexts(benefitRows(), std::string::npos); }
void DeleteBenefits() { port().deleteRows(List::Benefits); }

void AddSA(const std::string& name) { addSATimes(name, 1); }
std::vector<std::string> GetSAs() { return zv::entryTexts(assignmentRows(), std::string::npos); }
void DeleteSAs() { port().deleteRows(List::Assignments); }

}  // namespace Module1
