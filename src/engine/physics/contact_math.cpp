/*
 * Finds closest points and first touches in closed form, with no state kept between calls. The ray
 * tests reduce a ball or a cylinder to a quadratic solved by EntryRoot, and RayCapsule takes the
 * nearest of a cylinder and two end balls. SweepSphereTriangle shrinks the moving sphere to a ray
 * and grows the triangle by the radius instead, testing its face, edges and corners.
 */
#include "engine/physics/contact_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::contact {

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0.f) return a;
    // The clamp keeps the point on the segment: for a = 0, b = 4 and p = 6 on one axis, 24 / 16 =
    // 1.5 becomes 1, which is b.
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
}

// By regions of the triangle's Voronoi diagram.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc <= 0 puts p on the outer side of ab. With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p =
    // (1,-1,0), d1 = 4 and d3 = -12, so the answer lies 4 / 16 along ab, at (1,0,0).
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // No corner or edge claimed p, so it projects into the face, and va, vb, vc over their sum are
    // the weights of a, b and c.
    const float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

namespace {

// A contact point closer than a micrometre to the face counts as on it.
constexpr float kOnFaceSquared = 1e-12f;

// Smallest root >= 0 of a t^2 + 2 b t + c = 0 when c > 0 (the start is outside).
bool EntryRoot(float a, float b, float c, float& t) {
    if (a <= 0.f || b >= 0.f) return false;  // standing still, or moving away
    // b is half the usual linear coefficient, so the factors 4 and 2 drop out. From 5 away towards
    // a ball of radius 1: a = 1, b = -5, c = 24, disc = 1 and t = 4.
    const float disc = b * b - a * c;
    if (disc < 0.f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.f;
}

// The ball of `radius` around the infinite line through a-b, entered between a and b.
bool RayCylinder(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, float radius, float& t) {
    const glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    if (len <= 0.f) return false;
    const glm::vec3 u = axis / len;
    const glm::vec3 m = origin - a;
    // Without their parts along the axis, direction and start turn the cylinder into a circle. A
    // ray parallel to the axis leaves dp zero, which EntryRoot turns down.
    const glm::vec3 dp = dir - u * glm::dot(dir, u);
    const glm::vec3 mp = m - u * glm::dot(m, u);
    const float c = glm::dot(mp, mp) - radius * radius;
    // From within the endless cylinder the side cannot be entered; a start beyond an end can still
    // meet that end's ball, which callers test separately.
    if (c <= 0.f) return false;
    float root;
    if (!EntryRoot(glm::dot(dp, dp), glm::dot(mp, dp), c, root)) return false;
    const float s = glm::dot(m + dir * root, u);
    if (s < 0.f || s > len) return false;
    t = root;
    return true;
}

}  // namespace

bool RaySphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 center, float radius, float& t) {
    const glm::vec3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.f) return false;
    return EntryRoot(glm::dot(dir, dir), glm::dot(m, dir), c, t);
}

bool RayCapsule(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, float radius, float& t) {
    // The whole capsule is checked first, because a start inside it may lie outside an end ball.
    // On a segment from 0 to 10 with radius 1, a ray from 5 along it would otherwise hit the far
    // ball at 4.
    const glm::vec3 q = ClosestOnSegment(origin, a, b);
    if (glm::dot(origin - q, origin - q) <= radius * radius) return false;
    float best = std::numeric_limits<float>::infinity(), s;
    if (RayCylinder(origin, dir, a, b, radius, s)) best = std::min(best, s);
    if (RaySphere(origin, dir, a, radius, s)) best = std::min(best, s);
    if (RaySphere(origin, dir, b, radius, s)) best = std::min(best, s);
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

bool SweepSphereTriangle(glm::vec3 origin, glm::vec3 dir, float radius, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                         float maxT, float& t, glm::vec3& point) {
    const glm::vec3 start = ClosestOnTriangle(origin, a, b, c);
    // Touching counts as overlap, whichever way the sphere is moving.
    if (glm::dot(origin - start, origin - start) <= radius * radius) {
        t = 0.f;
        point = start;
        return true;
    }
    float best = std::numeric_limits<float>::infinity(), s;

    // The face, pushed out by the radius towards the side the sphere comes from.
    glm::vec3 n = glm::cross(b - a, c - a);
    const float nlen = glm::length(n);
    // A triangle without area has no normal and is left to the edge and corner tests.
    if (nlen > 0.f) {
        n /= nlen;
        const float dist = glm::dot(origin - a, n);
        const float approach = glm::dot(dir, n);
        // Opposite signs mean the centre nears the plane, from either side. This also keeps
        // approach from being zero in the division below.
        if (dist * approach < 0.f) {
            const float side = dist > 0.f ? 1.f : -1.f;
            // Travel until the centre is one radius from the plane: dist 3, radius 1 and approach
            // -1 give 2. A negative result means the sphere already cuts the plane beside the
            // triangle, so only an edge or corner can be met.
            s = (dist - side * radius) / -approach;
            if (s >= 0.f) {
                const glm::vec3 onPlane = origin + dir * s - n * (side * radius);
                // No gap means the touch on the plane falls within the triangle.
                const glm::vec3 gap = ClosestOnTriangle(onPlane, a, b, c) - onPlane;
                if (glm::dot(gap, gap) <= kOnFaceSquared) best = s;
            }
        }
    }
    // Edges and corners, where the face test does not reach.
    const glm::vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (RayCylinder(origin, dir, corners[i], corners[(i + 1) % 3], radius, s)) best = std::min(best, s);
        if (RaySphere(origin, dir, corners[i], radius, s)) best = std::min(best, s);
    }
    if (!(best <= maxT)) return false;
    t = best;
    // Worked out from the sphere's centre at the touch, so it holds whether a face, edge or corner
    // was met.
    point = ClosestOnTriangle(origin + dir * best, a, b, c);
    return true;
}

}  // namespace engine::contact
