// What a window benchmark stands on: the ground's fresh copies of the
// database files, and a session of the benchmark's own on them, with seeded
// dice, for the window and everything it is given.
#pragma once

#include <cstdint>

#include "bench/bench_ground.hpp"
#include "store/dice.hpp"
#include "store/session.hpp"

namespace zv::bench {

class WindowGround {
public:
    explicit WindowGround(std::uint64_t seed = 1)
        : session((ground.folder() / "chardata.rsd").string(), (ground.folder() / "staticdata.rsd").string()),
          dice(seed) {
        session.plain().failures.echo = true;  // a failure would spoil the figures: show it
        session.setDice(&dice);
    }
    WindowGround(const WindowGround&) = delete;
    WindowGround& operator=(const WindowGround&) = delete;

    const std::filesystem::path& folder() const { return ground.folder(); }

    // Goes last: the session closes its files before the folder goes.
    BenchGround ground{StoreKind::File};
    Session session;
    RandomDice dice;
};

}  // namespace zv::bench
