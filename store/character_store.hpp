// The character store: the character being generated, in the store of the
// session given (the window's chardata.rsd, committed after every action, or
// a plain one in memory). Keys and names compare ignoring letter case; the
// three lists keep the order in which names were first added.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/store_port.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace Module1 {

// Named values. A key without a row reads as 0/false and is not written.
void SaveInt(zv::store::Session& session, const std::string& key, int value);
void SaveBool(zv::store::Session& session, const std::string& key, bool value);
void SaveStr(zv::store::Session& session, const std::string& key, const std::string& value);
int GetInt(zv::store::Session& session, const std::string& key);
bool GetBool(zv::store::Session& session, const std::string& key);
std::string GetStr(zv::store::Session& session, const std::string& key);

// Skills: one row per name with a level.
void AddSkill(zv::store::Session& session, const std::string& name);
int SkillLevel(zv::store::Session& session, const std::string& name);
bool HasGambling(zv::store::Session& session);
// Logs "***Max Skill Level Limit Reached!***" when the skill total equals
// Intelligence plus Education.
void CheckSkillLimit(zv::store::Session& session);
// "name-level", the name cut to 24 characters.
std::vector<std::string> GetSkills(zv::store::Session& session);
void DeleteSkills(zv::store::Session& session);

// Material benefits: one row per name with a count; the ship at most once.
void AddBenefit(zv::store::Session& session, const std::string& name);
bool HasBenefit(zv::store::Session& session, const std::string& name);
std::vector<std::string> GetBenefits(zv::store::Session& session);
void DeleteBenefits(zv::store::Session& session);

// Special assignments (schools): one row per name with a count.
void AddSA(zv::store::Session& session, const std::string& name);
std::vector<std::string> GetSAs(zv::store::Session& session);
void DeleteSAs(zv::store::Session& session);

}  // namespace Module1

namespace zv::store {

class StorePort;

// Opens the store (or keeps it open); reports and returns false on failure.
// Within an action that has already failed, returns false without a report:
// the rest of the action is dropped with what it had done.
bool connect(Session& session);

// One user action (a Roll, a Continue with the chain of pages it runs, an
// Open, a Reset): the store changes made while the outermost Action lives are
// one transaction, committed at its end or, if any of them failed, not at
// all. The first failure is reported; the operations after it in the same
// action do nothing. Nested Actions join the outer one. An action belongs
// to the store of the session it began in.
class Action {
public:
    explicit Action(Session& session);
    ~Action();  // commits, unless commit() was called already
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Ends the outermost action: true when everything it changed is now
    // committed (or it changed nothing). For a nested action: true when
    // nothing has failed so far.
    bool commit();
    // Ends the outermost action by undoing everything it changed in the
    // store (the user cancelled it); nothing for a nested action.
    void abandon();

private:
    StorePort& store_;
    bool done_ = false;
};

// Whether an Action is open (a user's action is still running).
bool actionInProgress(Session& session);

// Drops the connection, e.g. before the file is moved or replaced; an action
// in progress is committed first.
void disconnect(Session& session);

// Direct row access for the rules that update one named value in place.
// nullopt when the row is missing (or the query failed, which is reported).
std::optional<int> findInt(Session& session, const std::string& key);
std::optional<bool> findBool(Session& session, const std::string& key);
bool updateInt(Session& session, const std::string& key, int value);

std::vector<Entry> skillRows(Session& session);
std::vector<Entry> benefitRows(Session& session);
std::vector<Entry> assignmentRows(Session& session);

// The same end state as calling AddSkill / AddBenefit / AddSA `times` times,
// in constant time: for restoring counts read from a file, which may be huge.
// The ship stays at one; the skill limit line is logged when the total passes
// through the limit.
void addSkillTimes(Session& session, const std::string& name, int times);
void addBenefitTimes(Session& session, const std::string& name, int times);
void addSATimes(Session& session, const std::string& name, int times);

}  // namespace zv::store
