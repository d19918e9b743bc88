// The start-up check of the character store. A store that is not a database,
// is damaged or lacks its tables would turn every click into a pile of error
// messages, so it is set aside (never deleted) and a fresh one made. A store
// another program holds is not damaged: it is left exactly as it is.
#pragma once

#include <string>

#include "core/result.hpp"

namespace zv::store {

// A store that may be used, and how it came to be.
struct UsableStore {
    enum class State {
        Healthy,   // used as it is
        Created,   // there was no store; a fresh one was made
        Replaced,  // the old file was unusable: kept under `keptAs`, a fresh one made
    };
    State state = State::Healthy;
    std::string keptAs;
    std::string problem;  // what was wrong with the old file, when Replaced
};

// Why the store cannot be used; the failure's message says what is wrong.
enum class StoreFault {
    Unusable,  // unusable and could not be replaced
    InUse,     // another program holds it; nothing was touched
};

using StoreHealth = Result<UsableStore, StoreFault>;

// How long the check waits for another program to let go of the store.
constexpr int kStoreBusyWaitMs = 2000;

// Checks the store at `path` (integrity, the six tables, every named row) and
// repairs it as above. A store another program keeps locked for longer than
// `busyWaitMs` is reported as InUse.
StoreHealth prepareStore(const std::string& path, int busyWaitMs = kStoreBusyWaitMs);

// The message to show the user once, or empty text when all is well.
std::string describe(const StoreHealth& health);

}  // namespace zv::store
