#include "camera/portrait_view.h"

#include <cmath>
#include <glm/glm.hpp>

float PortraitFieldOfView(float aspect, float reference) {
    if (aspect > kPortraitAspect) return reference;
    // The horizontal view at 9:16, in radians, kept across the narrower screen.
    const float h = 2.f * std::atan(std::tan(glm::radians(reference / 2.f)) * kPortraitAspect);
    return glm::degrees(2.f * std::atan(std::tan(h / 2.f) / aspect));
}
