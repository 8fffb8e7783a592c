/*
 * Answers overlap and hit questions about triangles, planes and axis-aligned boxes, and converts
 * points to and from cylinder coordinates. The triangle-box test looks for an axis that separates
 * the two shapes and ends by handing the triangle's plane to the plane test. The ray test is a
 * thin layer over Cross, which finds distance and weights together. A Triangle computes its bounds
 * and facing once, on construction, so they describe the corners it was made with.
 */
#include "base/geometry_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Geometry {

using Triangle = GeometryUtils::Triangle;

Triangle::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 dir)
    : a(a),
      b(b),
      c(c),
      bounds(engine::Bounds::FromMinMax(glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c))) {
    frontFacing = glm::dot(dir, glm::cross(b - a, c - a)) <= 0.f;
}

void Triangle::Barycentric(glm::vec3 p, float& u, float& v, float& w) const {
    // Dotting p - a = v * e0 + w * e1 with each edge gives two equations for v and w; u is the
    // remainder, so the weights sum to one.
    const glm::vec3 e0 = b - a, e1 = c - a, e2 = p - a;
    const float d00 = glm::dot(e0, e0);
    const float d01 = glm::dot(e0, e1);
    const float d11 = glm::dot(e1, e1);
    const float d20 = glm::dot(e2, e0);
    const float d21 = glm::dot(e2, e1);
    const float k = 1.f / (d00 * d11 - d01 * d01);
    v = (d11 * d20 - d01 * d21) * k;
    w = (d00 * d21 - d01 * d20) * k;
    u = 1.f - v - w;
}

glm::vec2 Triangle::GetUV(glm::vec3 p, glm::vec2 uva, glm::vec2 uvb, glm::vec2 uvc) const {
    float u, v, w;
    Barycentric(p, u, v, w);
    return uva * u + uvb * v + uvc * w;
}

bool GeometryUtils::Intersects(const Plane& plane, const engine::Bounds& box) {
    const glm::vec3 e = box.extents;
    const glm::vec3 n = plane.normal;
    // Half the box's length as projected on the normal: with extents (1, 1, 1) and normal (0, 1,
    // 0) it is 1, so a centre 0.5 from the plane overlaps and one 1.5 away does not.
    const float r = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
    return r >= std::abs(glm::dot(n, box.center) - plane.distance);
}

bool GeometryUtils::Intersects(const Triangle& tri, const engine::Bounds& box) {
    const glm::vec3 e = box.extents;
    const glm::vec3 v0 = tri.a - box.center, v1 = tri.b - box.center, v2 = tri.c - box.center;
    const glm::vec3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
    const glm::vec3 boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    // Separating axes: box axis x triangle edge.
    for (const glm::vec3& boxAxis : boxAxes) {
        for (const glm::vec3& edge : edges) {
            const glm::vec3 axis = glm::cross(boxAxis, edge);
            const float p0 = glm::dot(v0, axis), p1 = glm::dot(v1, axis), p2 = glm::dot(v2, axis);
            const float r =
                e.x * std::abs(axis.x) + e.y * std::abs(axis.y) + e.z * std::abs(axis.z);
            // Both signs in one test: projections 2, 3, 4 give max(-4, 2) = 2, separated when r is
            // 1. An edge parallel to the box axis gives a zero axis, where 0 > 0 rejects nothing.
            if (std::max(-std::max({p0, p1, p2}), std::min({p0, p1, p2})) > r) return false;
        }
    }
    // The box's own axes.
    for (int i = 0; i < 3; ++i) {
        if (std::max({v0[i], v1[i], v2[i]}) < -e[i] || std::min({v0[i], v1[i], v2[i]}) > e[i])
            return false;
    }
    // The triangle's plane, in world space.
    const glm::vec3 normal = glm::normalize(glm::cross(edges[0], edges[1]));
    return Intersects(Plane{normal, glm::dot(normal, tri.a)}, box);
}

bool GeometryUtils::Intersect(const engine::Ray& ray, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    // The smallest positive float, so Cross treats only a determinant of exactly zero as parallel.
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    const auto hit = Cross(ray.origin, ray.direction, p1, p2, p3, kEpsilon);
    return hit && hit->x > kEpsilon;
}

std::optional<glm::vec3> GeometryUtils::Cross(glm::vec3 origin, glm::vec3 dir, glm::vec3 p1,
                                              glm::vec3 p2, glm::vec3 p3, float parallel) {
    const glm::vec3 e1 = p2 - p1, e2 = p3 - p1;
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < parallel) return std::nullopt;
    const glm::vec3 t = origin - p1;
    // Dividing by the signed determinant, not its size, is what lets either face be hit.
    const float u = glm::dot(t, p) / det;
    if (u < 0.f || u > 1.f) return std::nullopt;
    const glm::vec3 q = glm::cross(t, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < 0.f || u + v > 1.f) return std::nullopt;
    return glm::vec3(glm::dot(e2, q) / det, u, v);
}

glm::vec3 GeometryUtils::CartesianToCylinderPolar(glm::vec3 p) {
    // The point (0, 2, 3) becomes radius 3, angle pi/2, height 2; the height moves from y to the
    // last place, and the inverse moves it back.
    return {std::sqrt(p.x * p.x + p.z * p.z), std::atan2(p.z, p.x), p.y};
}

glm::vec3 GeometryUtils::CylinderPolarToCartesian(glm::vec3 c) {
    return {c.x * std::cos(c.y), c.z, c.x * std::sin(c.y)};
}

}  // namespace Geometry
