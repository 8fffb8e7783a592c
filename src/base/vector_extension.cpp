/*
 * Compares vectors component by component, with a tolerance that grows with the larger magnitude.
 */
#include "base/vector_extension.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/my_utils.h"

namespace {

bool Near(float a, float b) {
    // The tiny floor keeps the tolerance above zero; without it 0 and 0 would fail the strict
    // comparison below.
    const float tolerance = std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                     8.f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

}  // namespace

bool VectorExtension::Approximately(glm::vec3 a, glm::vec3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

bool VectorExtension::Approximately(glm::vec3 a, glm::vec3 b, int precision) {
    return Approximately(MyUtils::RoundTo(a, precision), MyUtils::RoundTo(b, precision));
}
