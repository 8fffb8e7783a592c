#pragma once
// Private to the physics sources: exact contact tests in world units. Bullet's
// general convex casts stop refining at about a centimetre, which is the size
// of a whole decoration here, so spheres, capsules and swept spheres are
// solved in closed form instead.

#include <glm/glm.hpp>

namespace engine::contact {

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c);

// Smallest t >= 0 at which origin + t * dir (dir of unit length) reaches the
// surface of the ball; false when it never does or starts inside it.
bool RaySphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius, float& t);
// The same for the ball swept along segment a-b.
bool RayCapsule(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, float radius, float& t);

// First touch of a sphere moving from `origin` along `dir` with a triangle,
// both sides. t = 0 when it overlaps at the start; `point` is on the triangle.
bool SweepSphereTriangle(glm::vec3 origin, glm::vec3 dir, float radius, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                         float maxT, float& t, glm::vec3& point);

}  // namespace engine::contact
