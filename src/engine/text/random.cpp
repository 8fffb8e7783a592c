/*
 * Produces a repeatable stream of 64-bit values and shapes it into integers and reals. A
 * constructor fills the four state words through SplitMix, and each NextBits call returns a value
 * and steps that state. Changing how many draws a method takes therefore shifts everything a
 * seeded caller gets afterwards.
 */
#include "engine/text/random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

// SplitMix64 spreads one seed over the whole state, so nearby seeds
// (0, 1, -1) give unrelated sequences.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63, as a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// seed is a copy that SplitMix advances on each call, so the four words differ and cannot all be
// zero, a state xoshiro would never leave.
void Seed(std::uint64_t seed, std::uint64_t (&state)[4]) {
    for (auto& s : state) s = SplitMix(seed);
}

}  // namespace

Random::Random() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Seed(now ^ (static_cast<std::uint64_t>(device()) << 32), state_);
}

// The seed's two's-complement bits, so -1 and 4294967295 are not confused
// with any other int32 seed.
Random::Random(std::int32_t seed) { Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)), state_); }

// xoshiro256**.
std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Next(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(bits % span));
}

// The top 53 bits, as many as a double holds exactly, are divided by 2^53, so the largest result
// stays below 1.
double Random::NextDouble() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

}  // namespace engine
