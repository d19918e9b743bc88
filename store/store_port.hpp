// The character store as a session holds it: named values, three lists with
// their levels or counts, the resume record and the action in progress. Two
// kinds stand behind it: the SQLite file the window keeps (store/file_store.hpp)
// and a plain one in memory (store/plain_store.hpp) for the batch, the odds
// and tests. The rules never see which; they go through the functions of
// store/character_store.hpp, which hold what both kinds share (the skill
// limit line, the ship kept once).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv {
struct Ports;
}

namespace zv::store {

enum class List { Skills, Benefits, Assignments };

// One list entry with its level or count.
struct Entry {
    std::string name;
    int count = 0;
    bool operator==(const Entry&) const = default;
};

// One named value's row.
template <typename T>
struct Named {
    std::string key;
    T value{};
    bool operator==(const Named&) const = default;
};

// Everything a store holds of a character, rows in stored order (duplicate
// keys kept, the first one in use, as a file edited by hand may have them).
struct StoreContents {
    std::vector<Named<int>> integers;
    std::vector<Named<bool>> flags;
    std::vector<Named<std::string>> texts;
    std::vector<Entry> skills;
    std::vector<Entry> benefits;
    std::vector<Entry> assignments;
    std::optional<std::string> resume;
    bool operator==(const StoreContents&) const = default;
};

// The action in progress: how deeply Actions are nested, whether the store
// has begun keeping its changes apart, and whether one of its operations
// failed (the rest of the action is then dropped).
struct ActionState {
    int depth = 0;
    bool begun = false;
    bool failed = false;
};

class StorePort {
public:
    StorePort() = default;
    virtual ~StorePort() = default;
    StorePort(const StorePort&) = delete;
    StorePort& operator=(const StorePort&) = delete;

    // Where the store reports its failures: the failure port of `ports`, as
    // it is at the time (the session that owns the store hands it its own).
    // A store that cannot fail has nothing to report.
    virtual void reportTo(const Ports* ports) { (void)ports; }

    // Ready for an operation (opened, and within an action begun); false
    // after a reported failure, and within an action that has already failed.
    virtual bool connect() = 0;
    // Lets go of what the store holds open; an action in progress is
    // committed first.
    virtual void disconnect() = 0;
    // Whether the operations so far left the store usable: a failed one
    // drops a file store's connection until the next connect().
    virtual bool usable() const = 0;

    ActionState& action() { return action_; }
    // Ends the outermost action: true when everything it changed is kept.
    virtual bool commitAction() = 0;
    // Ends the outermost action by undoing everything it changed.
    virtual void abandonAction() = 0;

    // The first row of a named value (names ignoring letter case); nullopt
    // when there is none. Saving a name without a row writes nothing.
    virtual std::optional<int> findInt(const std::string& key) = 0;
    virtual std::optional<bool> findBool(const std::string& key) = 0;
    virtual std::optional<std::string> findText(const std::string& key) = 0;
    virtual void saveInt(const std::string& key, int value) = 0;
    virtual void saveBool(const std::string& key, bool value) = 0;
    virtual void saveText(const std::string& key, const std::string& value) = 0;

    // The first entry of the list with this name (ignoring letter case).
    virtual std::optional<Entry> findEntry(List list, const std::string& name) = 0;
    // Raises the first entry of that name by `times`, held within the int
    // range, or appends the name with count `times`.
    virtual void addCount(List list, const std::string& name, int times) = 0;
    virtual std::vector<Entry> rows(List list) = 0;
    virtual void deleteRows(List list) = 0;
    // The sum of the skill levels.
    virtual long long skillTotal() = 0;

    // The record of a character in progress, to resume after a crash.
    virtual bool writeResume(const std::string& text) = 0;
    virtual std::optional<std::string> readResume() = 0;
    virtual void clearResume() = 0;

    // Everything the store holds, for a plain copy; nullopt after a
    // reported failure.
    virtual std::optional<StoreContents> contents() = 0;

protected:
    ActionState action_;
};

}  // namespace zv::store
