/*
 * Converts between list positions, rows and ages, clamping results to the list's ends; 99 rows
 * give a step of 1/98.
 */
#include "services/ads/age_wheel.h"

#include <algorithm>
#include <cmath>

int AgeWheel::IndexAt(float position) const {
    // Position 0.796 gives 0.204 * 98, about 19.99, so row 20, age 21.
    const float index = std::nearbyint((1.f - position) / step());
    return std::clamp(static_cast<int>(index), 0, rows_ - 1);
}

std::optional<float> AgeWheel::SnapTarget(float position) const {
    if (position <= 0.f || position >= 1.f) return std::nullopt;
    return std::clamp(step() * std::nearbyint(position / step()), 0.f, 1.f);
}

float AgeWheel::PositionOfAge(int age) const {
    const float raw = 1.f - static_cast<float>(age - kFirstAge) * step();
    return std::clamp(step() * std::nearbyint(raw / step()), 0.f, 1.f);
}
