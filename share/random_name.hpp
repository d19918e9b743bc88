// A name for a new character drawn from the rules database's Names table with
// the dice, so a seeded run always gives the same names.
#pragma once

#include <optional>
#include <string>

#include "core/ports.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::share {

// A position from 0 to count-1, each equally likely, from six-sided dice read
// as the digits of a base-6 number (the first die the lowest digit); a number
// past the last whole multiple of `count` is thrown away and rolled again.
// `count` must be at least 1.
int drawPosition(store::Session& session, int count);

// "Given Family": a given name of `sex` (either sex for Sex::None), then a
// family name. nullopt when either list is empty or the rules cannot be read.
std::optional<std::string> randomName(store::Session& session, Sex sex);

// Puts a random name for the header's sex into its name field. Returns false
// and leaves the field as it is when there is no name to draw.
bool fillRandomName(store::Session& session);

}  // namespace zv::share
