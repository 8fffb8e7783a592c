#pragma once
// Range2: a float interval [min, max], as the cake format writes them
// ({"min":..,"max":..}).

namespace Tortavia {

struct Range2 {
    float min = 0.f;
    float max = 0.f;

    bool InRange(float value) const { return min <= value && value <= max; }
    // With min > max a value above max still gives max.
    float Clamp(float value) const {
        if (value > max) return max;
        if (value < min) return min;
        return value;
    }
    bool operator==(const Range2&) const = default;
};

}  // namespace Tortavia
