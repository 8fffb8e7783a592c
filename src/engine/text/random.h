#pragma once
// Random: the game's own seeded generator. A seed, negative ones included,
// always gives the same sequence on every machine and build, so a typed
// challenge seed reproduces its challenge; without a seed it starts from the
// wall clock and the process's random source. Not for anything secret.
// A plain value: copy it to fork a sequence.

#include <cstdint>

namespace engine {

class Random {
public:
    // Seeded from the clock.
    Random();
    explicit Random(std::int32_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // An integer in [0, maxExclusive).
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    // A double in [0, 1).
    double NextDouble();
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint64_t NextBits();
    std::uint64_t state_[4];
};

}  // namespace engine
