// A player that makes every choice the window would offer, uniformly at
// random among the options enabled at that moment, from its own seeded
// engine, so that the same seed makes the same choices with any library.
#pragma once

#include <cstdint>

#include "core/plain_ports.hpp"
#include "store/twister.hpp"
#include "wizard/wizard.hpp"

namespace zv::batch {

// How a career ended.
enum class CareerEnd {
    Completed,    // mustered out: the final page
    Died,         // the final page, after "Character suffered death"
    FailedDraft,  // Page::College gone blank: drafted elsewhere
    Stuck,        // a page waited for something no choice could give (a fault)
};

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed = 0) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // 0 to n-1, each equally likely; n must be at least 1.
    int pick(int n);
    bool coin() { return pick(2) == 1; }

    // The header's choices made before Roll: sex and home tech level.
    void chooseSexAndHomeTL(PlainHeader& header);
    // Answers the choices asked for mid-operation (specific skill, weapon)
    // through the plain choice port. The player must outlive the hooks.
    void answer(store::Session& session, PlainChoices& choices);

    // Presses through the pages from the page showing until the career ends
    // (Roll first). Gives up as Stuck after `maxPresses`.
    CareerEnd playCareer(wizard::Wizard& wizard, int maxPresses = 1000);

private:
    store::Twister64 engine_;
};

// True when the wizard waits for Roll: the final page, or Page::College blanked by
// the draft.
bool careerOver(const wizard::Wizard& wizard);

}  // namespace zv::batch
