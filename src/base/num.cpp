/*
 * Stateless helpers that clamp a value in place or bend a ratio into a curve.
 */
#include "base/num.h"

#include <cmath>
#include <numbers>

namespace Base {

void Num::Clamp(double& n, double low, double hi) {
    if (n < low) n = low;
    if (n > hi) n = hi;
}

float Num::ConcaveDown_StartAtZero(float fRatio, float fCurveness) {
    // Ratio 0.5 with curveness 2 gives 0.5 / 1.5 * 2 = 0.667.
    return fRatio / (fCurveness - 1.f + fRatio) * fCurveness;
}

float Num::SineWaveInterpolation(float fRatio) {
    return static_cast<float>((1.0 - std::cos(std::numbers::pi * fRatio)) / 2.0);
}

}  // namespace Base
