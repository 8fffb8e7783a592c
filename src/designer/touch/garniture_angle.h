#pragma once
// Where round a tier a garnish placed at a point stands: its angle about the
// tier's up axis, measured from the tier's right axis, in degrees from -180
// to 180. Square tiers put garnishes on a side: their models line up at the
// offset below plus whole quarter turns.

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace GarnitureAngle {

inline constexpr float kSquareOffset = 39.152f;

// The angle of `point` (world) round `tier`, snapped on square shapes; 0 on a heart.
float AtPoint(const engine::Transform& tier, glm::vec3 point, const std::string& shape);
// Truncates toward zero to a quarter turn and adds the side offset.
float Snap(float angle);
bool IsSquare(const std::string& shape);

}  // namespace GarnitureAngle
