#pragma once
// GeometryUtils: static 3D geometry. Cylinder coordinates around the vertical
// axis (the cake matcher compares decoration placements on round cakes with
// them) and triangle tests: triangle and plane against an axis-aligned box, a
// ray against a triangle, barycentric and texture coordinates of a point.

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/math.h"

namespace Geometry {

class GeometryUtils {
  public:
    struct Triangle {
        glm::vec3 a{0.f}, b{0.f}, c{0.f};
        engine::Bounds bounds;
        // Faces against the view direction it was made with.
        bool frontFacing = false;

        Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 dir);

        // Of p projected onto the triangle's plane; a degenerate triangle gives non-finite values.
        void Barycentric(glm::vec3 p, float& u, float& v, float& w) const;
        glm::vec2 GetUV(glm::vec3 p, glm::vec2 uva, glm::vec2 uvb, glm::vec2 uvc) const;
    };

    // Points x with dot(normal, x) = distance; normal of unit length.
    struct Plane {
        glm::vec3 normal{0, 1, 0};
        float distance = 0.f;
    };

    // Touching counts as overlapping.
    static bool Intersects(const Triangle& tri, const engine::Bounds& box);
    static bool Intersects(const Plane& plane, const engine::Bounds& box);
    // Hits on either face, strictly in front of the ray's origin.
    static bool Intersect(const engine::Ray& ray, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);
    // Where the line from `origin` along `dir` crosses the triangle p1, p2, p3, from either side:
    // the distance in lengths of `dir` (negative behind the origin) and the weights of p2 and p3.
    // Nothing where it misses, or where the determinant's size is below `parallel`: the line runs
    // along the triangle's plane.
    static std::optional<glm::vec3> Cross(glm::vec3 origin, glm::vec3 dir, glm::vec3 p1,
                                          glm::vec3 p2, glm::vec3 p3, float parallel);

    // (radius, angle in radians from +x towards +z, height).
    static glm::vec3 CartesianToCylinderPolar(glm::vec3 p);
    static glm::vec3 CylinderPolarToCartesian(glm::vec3 c);
};

}  // namespace Geometry
