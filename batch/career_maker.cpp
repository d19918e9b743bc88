// Seeding and playing one character of a batch run.
#include "batch/career_maker.hpp"

#include <optional>

#include "share/random_name.hpp"
#include "core/plain_ports.hpp"

namespace zv::batch {

namespace {

// SplitMix64's finaliser: nearby inputs give unrelated seeds.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

CharacterSeeds characterSeeds(std::uint64_t runSeed, std::uint64_t index) {
    constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    const std::uint64_t base = mix(runSeed + kGolden) + 2 * index * kGolden;
    return {mix(base + kGolden), mix(base + 2 * kGolden)};
}

CareerMaker::CareerMaker(store::Session& session) : session_(session) {
    session_.plain().reset();
    session_.plain().failures.echo = false;  // the run reports them itself, no beep
    player_.answer(session_, session_.plain().choices);
    session_.setDice(&dice_);
}

CareerMaker::~CareerMaker() {
    session_.setDice(nullptr);
    session_.plain().reset();  // drops the hooks that point at the player
}

CareerEnd CareerMaker::make(std::uint64_t runSeed, std::uint64_t index, const std::vector<int>& ownDice) {
    const CharacterSeeds seeds = characterSeeds(runSeed, index);
    dice_.reseed(seeds.dice);
    // The player's own dice go first; the seeded ones carry on from their
    // own start when the list runs out. The name is drawn from the seeded
    // dice either way.
    std::optional<store::ListedDice> listed;
    if (!ownDice.empty()) {
        listed.emplace(ownDice, dice_);
        session_.setDice(&*listed);
    }
    struct PutBack {
        store::Session& session;
        store::RandomDice* dice;
        ~PutBack() { session.setDice(dice); }
    } putBack{session_, &dice_};
    player_.reseed(seeds.choices);
    player_.chooseSexAndHomeTL(session_.plain().header);
    // A Roll keeps the name field, as in the window: clear it, so no
    // character inherits the one before it when the rules offer no names.
    session_.plain().header.setText(HeaderField::Name, "");
    wizard_.roll();
    const CareerEnd end = player_.playCareer(wizard_);
    // Drawn last, from the same dice, so the careers are those of a run
    // without names.
    share::fillRandomName(session_);
    listedUsed_ = listed ? listed->used() : 0;
    return end;
}

}  // namespace zv::batch
