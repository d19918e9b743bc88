// A year of age and the aging rolls that the new age calls for.
#include "rules/characteristics.hpp"

#include <climits>

#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace {

// One characteristic's aging roll: lose `loss` points on two dice of `target`
// or more. A target of 0 means no roll.
struct AgingRoll {
    const char* code;
    int target;
    int loss;
};

struct AgingBand {
    AgingRoll rolls[4];  // Str, Dex, End, Int: the order the rolls are made in
};

constexpr AgingBand kEarly{{{"Str", 8, 1}, {"Dex", 7, 1}, {"End", 8, 1}, {"Int", 0, 0}}};
constexpr AgingBand kMiddle{{{"Str", 9, 1}, {"Dex", 8, 1}, {"End", 9, 1}, {"Int", 0, 0}}};
constexpr AgingBand kLate{{{"Str", 9, 2}, {"Dex", 9, 2}, {"End", 9, 2}, {"Int", 9, 1}}};

// Aging comes every fourth year from 34: 34 to 46, 50 to 62, 66 to 74.
const AgingBand* bandFor(int age) {
    if (age < 34 || age > 74 || (age - 34) % 4 != 0) return nullptr;
    if (age <= 46) return &kEarly;
    if (age <= 62) return &kMiddle;
    return &kLate;
}

}  // namespace

namespace Module1 {

void IncAge(zv::store::Session& session) {
    if (!zv::store::connect(session)) return;
    const auto age = zv::store::findInt(session, zv::store::key::kAge);
    if (!age) return;
    // An absurd age read from a file stays where it is rather than wrapping.
    const int reached = *age < INT_MAX ? *age + 1 : *age;
    if (!zv::store::updateInt(session, zv::store::key::kAge, reached)) return;
    session.ports().header->setText(zv::HeaderField::Age, std::to_string(reached));
    AddToLog(session, "Age=" + std::to_string(reached));

    const AgingBand* band = bandFor(reached);
    if (!band) return;
    for (const AgingRoll& roll : band->rolls) {
        if (roll.target == 0) continue;
        // Success is keeping the characteristic: a total below the target.
        if (Roll2Dice(session, {std::string("Aging, ") + roll.code,
                                std::to_string(roll.target) + "+ loses " + std::to_string(roll.loss) + " " + roll.code,
                                2, roll.target - 1}) < roll.target)
            continue;
        // A loss of 2 is two single losses, each with its own line.
        for (int i = 0; i < roll.loss; ++i) DecAttribute(session, roll.code);
    }
}

}  // namespace Module1
