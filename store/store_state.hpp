// What a session's character store keeps between operations: its one
// connection, the action in progress and the skill total it remembers.
#pragma once

#include <string>

#include "store/sqlite_db.hpp"

namespace zv::store {

// The action in progress: how deeply Actions are nested, whether its
// transaction has begun, and whether one of its operations failed (which
// closed the connection and so rolled the transaction back).
struct ActionState {
    int depth = 0;
    bool begun = false;
    bool failed = false;
};

// The sum of the skill levels, known while the connection that read it stays
// open (every failure closes it, which also rolls back what was not
// committed), and kept up to date by the additions made through it: so the
// limit check after each added skill costs the same for any number of skills.
struct KnownTotal {
    bool known = false;
    unsigned long long opening = 0;
    long long value = 0;
};

struct StoreState {
    DbConnection db{DbConnection::Mode::ReadWrite};
    ActionState action;
    KnownTotal skillTotal;
    std::string indexed;  // the store file last given the list indexes
};

}  // namespace zv::store
