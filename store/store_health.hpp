// The start-up check of the character store. A store that is not a database,
// is damaged or lacks its tables would turn every click into a pile of error
// messages, so it is set aside (never deleted) and a fresh one made.
#pragma once

#include <string>

namespace zv {

struct StoreHealth {
    enum class State {
        Healthy,     // used as it is
        Created,     // there was no store; a fresh one was made
        Replaced,    // the old file was unusable: kept under `keptAs`, a fresh one made
        Unusable,    // unusable and could not be replaced; `problem` says why
    };
    State state = State::Healthy;
    std::string keptAs;
    std::string problem;
};

// Checks the store at `path` (integrity, the six tables, every named row) and
// repairs it as above.
StoreHealth prepareStore(const std::string& path);

// The message to show the user once, or empty text when all is well.
std::string describe(const StoreHealth& health);

}  // namespace zv
