// The character store's operations over the store of the session given:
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

// Compared ignoring case. This benefit is kept at a count of one.
constexpr const char* kShip = "Zelvar Ship";

long long skillLimit(Session& session) {
    // Summed as long long so that comparing against skillTotal() and adding large restored counts
    // cannot overflow int.
    return static_cast<long long>(Module1::GetInt(session, key::kIntelligence)) +
           Module1::GetInt(session, key::kEducation);
}

}  // namespace

bool connect(Session& session) { return session.store().connect(); }

void disconnect(Session& session) { session.store().disconnect(); }

// depth counts the Actions alive on this store, so any value above zero means one is open.
bool actionInProgress(Session& session) { return session.store().action().depth > 0; }

Action::Action(Session& session) : store_(session.store()) {
    ActionState& state = store_.action();
    // Only the outermost Action resets the state, to depth 1 with its flags cleared; nested ones
    // only raise the depth.
    if (state.depth++ == 0) state = {1, false, false};
}

bool Action::commit() {
    ActionState& state = store_.action();
    // done_ makes a second commit, and the one the destructor makes, only report whether anything
    // failed.
    if (done_) return !state.failed;
    done_ = true;
    // A nested Action commits nothing; the outermost one decides for all of them.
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
    // commit() runs before the depth drops, because it uses depth > 1 to tell a nested Action from
    // the outermost.
    commit();
    --store_.action().depth;
}

std::optional<int> findInt(Session& session, const std::string& key) { return session.store().findInt(key); }
std::optional<bool> findBool(Session& session, const std::string& key) { return session.store().findBool(key); }

bool updateInt(Session& session, const std::string& key, int value) {
    StorePort& store = session.store();
    store.saveInt(key, value);
    return store.usable();
}

std::vector<Entry> skillRows(Session& session) { return session.store().rows(List::Skills); }
std::vector<Entry> benefitRows(Session& session) { return session.store().rows(List::Benefits); }
std::vector<Entry> assignmentRows(Session& session) { return session.store().rows(List::Assignments); }

void addSkillTimes(Session& session, const std::string& name, int times) {
    if (times <= 0) return;
    StorePort& store = session.store();
    // Example: Intelligence 7 plus Education 8 gives a limit of 15. With a total of 10, adding 6
    // gives 10 < 15 <= 16 and logs once. With a total already at 15, nothing is logged, the same
    // as repeated AddSkill calls.
    const long long before = store.skillTotal();
    store.addCount(List::Skills, name, times);
    const long long limit = skillLimit(session);
    if (before < limit && limit <= before + times) Module1::AddToLog(session, "***Max Skill Level Limit Reached!***");
}

void addBenefitTimes(Session& session, const std::string& name, int times) {
    StorePort& store = session.store();
    // Connecting first means that, inside an action that has already failed, nothing is added.
    if (times <= 0 || !store.connect()) return;
    const std::optional<Entry> row = store.findEntry(List::Benefits, name);
    // An existing ship row stays at one; the request only adds the log line.
    if (row && equalsIgnoringCase(row->name, kShip)) {
        Module1::AddToLog(session, "Zelvar Ship already earned");
        return;
    }
    // Stops here if the lookup left the store unusable.
    if (!store.usable()) return;
    // A new ship gets one row with count 1. Any extra times log the line once, where repeated
    // AddBenefit calls would log it once per extra call.
    if (!row && equalsIgnoringCase(name, kShip)) {
        store.addCount(List::Benefits, name, 1);
        if (times > 1) Module1::AddToLog(session, "Zelvar Ship already earned");
        return;
    }
    store.addCount(List::Benefits, name, times);
}

void addSATimes(Session& session, const std::string& name, int times) {
    if (times > 0) session.store().addCount(List::Assignments, name, times);
}

}  // namespace zv::store

namespace Module1 {

using namespace zv::store;
using zv::store::Session;

void SaveInt(Session& session, const std::string& key, int value) { session.store().saveInt(key, value); }
void SaveBool(Session& session, const std::string& key, bool value) { session.store().saveBool(key, value); }
void SaveStr(Session& session, const std::string& key, const std::string& value) {
    session.store().saveText(key, value);
}

// A missing row reads as 0.
int GetInt(Session& session, const std::string& key) { return session.store().findInt(key).value_or(0); }
bool GetBool(Session& session, const std::string& key) { return session.store().findBool(key).value_or(false); }
std::string GetStr(Session& session, const std::string& key) {
    return session.store().findText(key).value_or(std::string());
}

void AddSkill(Session& session, const std::string& name) {
    session.store().addCount(List::Skills, name, 1);
    // Checked after each single add, so the line is logged when the total lands exactly on the
    // limit.
    CheckSkillLimit(session);
}

int SkillLevel(Session& session, const std::string& name) {
    const std::optional<Entry> row = session.store().findEntry(List::Skills, name);
    return row ? row->count : 0;
}

// A row counts at any level.
bool HasGambling(Session& session) { return session.store().findEntry(List::Skills, "Gambling").has_value(); }

void CheckSkillLimit(Session& session) {
    const long long total = session.store().skillTotal();
    // Equality, not >=, so totals beyond the limit do not log the line again.
    if (total == zv::store::skillLimit(session)) AddToLog(session, "***Max Skill Level Limit Reached!***");
}

std::vector<std::string> GetSkills(Session& session) {
    return zv::store::entryTexts(skillRows(session), zv::store::kListedSkillName);
}
void DeleteSkills(Session& session) { session.store().deleteRows(List::Skills); }

void AddBenefit(Session& session, const std::string& name) { addBenefitTimes(session, name, 1); }
bool HasBenefit(Session& session, const std::string& name) {
    return session.store().findEntry(List::Benefits, name).has_value();
}
std::vector<std::string> GetBenefits(Session& session) {
    // npos leaves benefit and assignment names uncut; only skills are cut.
    return zv::store::entryTexts(benefitRows(session), std::string::npos);
}
void DeleteBenefits(Session& session) { session.store().deleteRows(List::Benefits); }

void AddSA(Session& session, const std::string& name) { addSATimes(session, name, 1); }
std::vector<std::string> GetSAs(Session& session) {
    return zv::store::entryTexts(assignmentRows(session), std::string::npos);
}
void DeleteSAs(Session& session) { session.store().deleteRows(List::Assignments); }

}  // namespace Module1
