// The 64-bit Mersenne twister, number for number the same as std::mt19937_64
// from the same seed, but computed as the numbers are drawn: seeding writes
// one word, and each draw brings the state only as far as that draw needs.
// The standard engine fills all 312 words when seeded and twists all of them
// at the first draw, which cost more than the rest of a seeded character's
// dice put together when a batch run seeded two engines a character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zv::store {

class Twister64 {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    static constexpr result_type default_seed = 5489u;

    explicit Twister64(result_type value = default_seed) { seed(value); }

    void seed(result_type value) {
        x_[0] = value;
        seeded_ = 1;
        next_ = 0;
    }

    result_type operator()() {
        if (next_ == kWords) next_ = 0;
        const std::size_t k = next_++;
        // Word k of the next state, from words k and k + 1 and the one kShift
        // on (modulo the state's size), as the standard engine's twist makes
        // it: those past k still hold the present state, those before it
        // already the next one.
        if (seeded_ < kWords) seedUpTo(k + kShift + 1 < kWords ? k + kShift + 1 : kWords);
        const std::uint64_t y = (x_[k] & kUpper) | (x_[k + 1 < kWords ? k + 1 : 0] & kLower);
        const std::size_t far = k + kShift < kWords ? k + kShift : k + kShift - kWords;
        x_[k] = x_[far] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
        std::uint64_t z = x_[k];
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71D67FFFEDA60000ull;
        z ^= (z << 37) & 0xFFF7EEE000000000ull;
        z ^= z >> 43;
        return z;
    }

private:
    static constexpr std::size_t kWords = 312;
    static constexpr std::size_t kShift = 156;
    static constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ull;
    static constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t kLower = ~kUpper;

    // Fills the seeded state's words up to `count` (the seeding's recurrence).
    void seedUpTo(std::size_t count) {
        for (; seeded_ < count; ++seeded_)
            x_[seeded_] = 6364136223846793005ull * (x_[seeded_ - 1] ^ (x_[seeded_ - 1] >> 62)) + seeded_;
    }

    std::array<std::uint64_t, kWords> x_;
    std::size_t seeded_ = 0;  // words of the seeded state written so far
    std::size_t next_ = 0;    // the word the next draw takes
};

}  // namespace zv::store
