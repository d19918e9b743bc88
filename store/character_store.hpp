// The character store: the character being generated, kept in chardata.rsd
// and committed after every change. Keys and names compare ignoring letter
// case; the three lists keep the order in which names were first added.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace Module1 {

// Named values. A key without a row reads as 0/false and is not written.
void SaveInt(const std::string& key, int value);
void SaveBool(const std::string& key, bool value);
void SaveStr(const std::string& key, const std::string& value);
int GetInt(const std::string& key);
bool GetBool(const std::string& key);
std::string GetStr(const std::string& key);

// Skills: one row per name with a level.
void AddSkill(const std::string& name);
int SkillLevel(const std::string& name);
bool HasGambling();
// Logs "***Max Skill Level Limit Reached!***" when the skill total equals
// Intelligence plus Education.
void CheckSkillLimit();
// "name-level", the name cut to 24 characters.
std::vector<std::string> GetSkills();
void DeleteSkills();

// Material benefits: one row per name with a count; the ship at most once.
void AddBenefit(const std::string& name);
bool HasBenefit(const std::string& name);
std::vector<std::string> GetBenefits();
void DeleteBenefits();

// Special assignments (schools): one row per name with a count.
void AddSA(const std::string& name);
std::vector<std::string> GetSAs();
void DeleteSAs();

}  // namespace Module1

namespace zv {
class DbConnection;
}

namespace zv::store {

// The store's one connection, for the other tables kept in the same file.
DbConnection& storeConnection();

// Opens the store (or keeps it open); reports and returns false on failure.
// Within an action that has already failed, returns false without a report:
// the rest of the action is dropped with what it had done.
bool connect();

// One user action (a Roll, a Continue with the chain of pages it runs, an
// Open, a Reset): the store changes made while the outermost Action lives are
// one transaction, committed at its end or, if any of them failed, not at
// all. The first failure is reported; the operations after it in the same
// action do nothing. Nested Actions join the outer one.
class Action {
public:
    Action();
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
    bool done_ = false;
};

// Whether an Action is open (a user's action is still running).
bool actionInProgress();

// Forgets what the store remembers of its tables (the skill total), for
// when they were changed behind its back: a rollback to a savepoint.
void forgetRememberedTotals();

// Drops the connection, e.g. before the file is moved or replaced; an action
// in progress is committed first.
void disconnect();
// Rows changed on the kept connection so far (SQLite's running total), so a
// caller can tell whether something it ran wrote; 0 after a failure.
long long changesSoFar();
// Runs statements without rows (a savepoint, say) on the kept connection;
// false after a reported failure.
bool execute(const std::string& sql);

// Direct row access for the rules that update one named value in place.
// nullopt when the row is missing (or the query failed, which is reported).
std::optional<int> findInt(const std::string& key);
std::optional<bool> findBool(const std::string& key);
bool updateInt(const std::string& key, int value);

// One list entry with its level or count, in row order.
struct Entry {
    std::string name;
    int count = 0;
};
std::vector<Entry> skillRows();
std::vector<Entry> benefitRows();
std::vector<Entry> assignmentRows();

// The same end state as calling AddSkill / AddBenefit / AddSA `times` times,
// in constant time: for restoring counts read from a file, which may be huge.
// The ship stays at one; the skill limit line is logged when the total passes
// through the limit.
void addSkillTimes(const std::string& name, int times);
void addBenefitTimes(const std::string& name, int times);
void addSATimes(const std::string& name, int times);

}  // namespace zv::store
