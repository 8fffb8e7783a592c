/*
 * Builds the geometry behind each kind of collider shape and answers world boxes, ray casts and
 * sphere casts against it. The factories fill one Geometry, which is constant from then on and
 * shared by all copies of the shape. Both casts refuse a placement that is not solid and then
 * branch on the kind. Balls and capsules are solved in world space. Rays against hulls and meshes
 * are taken into local space through the inverse matrix, while swept spheres meet the triangles in
 * world space.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collision_mesh.h"
#include "engine/physics/contact_math.h"
#include "engine/physics/mesh_acceleration.h"

namespace engine {

struct ColliderShape::Geometry {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.f};
    float radius = 0.f;
    glm::vec3 capsuleAxis{0.f, 1.f, 0.f};
    float capsuleHalfSegment = 0.f;  // centre to the centre of either cap
    ConvexHull boxHull;
    // Not owning. For a box it points into this same object, so a Geometry must not be copied or
    // moved once filled; for a convex mesh, the mesh member keeps the target alive.
    const ConvexHull* hull = nullptr;  // the box's own, or the mesh's
    std::shared_ptr<const CollisionMesh> mesh;
    Bounds local;
};

namespace {

glm::vec3 TransformPoint(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.f)); }
glm::vec3 TransformVector(const glm::mat4& m, glm::vec3 v) { return glm::mat3(m) * v; }

// Normals go through the inverse transpose; it keeps them pointing out of a
// mirrored shape too, since a mirror also turns the triangles' winding.
glm::vec3 NormalToWorld(const ShapePlacement& p, glm::vec3 localNormal) {
    // Needs a placement whose inverse is filled in. With a scale of (2, 1, 1) the local normal (1,
    // 1, 0) becomes (0.5, 1, 0) before normalizing: it tilts away from the stretched axis, where
    // the plain matrix would tilt it towards it.
    return glm::normalize(glm::transpose(glm::mat3(p.worldToLocal)) * localNormal);
}

// A matrix column is where that local axis lands, so its length is the scale along the axis, with
// the sign of a mirror lost.
float AxisScale(const glm::mat4& m, int axis) { return glm::length(glm::vec3(m[axis])); }

ConvexHull BoxHull(glm::vec3 c, glm::vec3 h) {
    ConvexHull hull;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.f, 1.f}) {
            glm::vec3 n(0.f);
            n[axis] = side;
            // A point is inside where dot(n, p) + w <= 0. With c.x = 1 and h.x = 0.5 the two x
            // planes get w = 0.5 for side -1 and w = -1.5 for side 1, which means x >= 0.5 and x
            // <= 1.5.
            hull.planes.emplace_back(n, -(side * c[axis] + h[axis]));
        }
    }
    const glm::vec3 corner[8] = {
        c + h * glm::vec3(-1, -1, -1), c + h * glm::vec3(1, -1, -1), c + h * glm::vec3(1, 1, -1),
        c + h * glm::vec3(-1, 1, -1),  c + h * glm::vec3(-1, -1, 1), c + h * glm::vec3(1, -1, 1),
        c + h * glm::vec3(1, 1, 1),    c + h * glm::vec3(-1, 1, 1)};
    // The corners of every face turn the same way: the cross product of (second - first) and
    // (third - first) points into the box. Keep that order if the corner table changes.
    static const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {4, 5, 1, 0}, {3, 2, 6, 7}};
    for (const auto& f : faces) {
        for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]}) hull.triangles.push_back(corner[i]);
    }
    return hull;
}

bool InsideHull(const ConvexHull& hull, glm::vec3 p) {
    // A point exactly on a plane still counts as inside. A hull without planes contains nothing,
    // which the final return sees to.
    for (const glm::vec4& plane : hull.planes)
        if (glm::dot(glm::vec3(plane), p) + plane.w > 0.f) return false;
    return !hull.planes.empty();
}

// Entry of a line (local space, any direction length) into a convex hull.
bool RayHull(const ConvexHull& hull, glm::vec3 origin, glm::vec3 dir, float& t, glm::vec3& normal) {
    // Each plane the line crosses inwards can only raise enter, each one it crosses outwards can
    // only lower exit, and the line meets the hull while enter <= exit. For a box from x = -0.5 to
    // 0.5 and a ray from x = -2 along +x, enter becomes 1.5 and exit 2.5.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 enterNormal(0.f);
    for (const glm::vec4& plane : hull.planes) {
        const glm::vec3 n(plane);
        const float dist = glm::dot(n, origin) + plane.w;
        const float approach = glm::dot(n, dir);
        // A line parallel to the plane never crosses it: outside it misses the whole hull, inside
        // it the plane sets no limit. This also keeps the division below from dividing by zero.
        if (approach == 0.f) {
            if (dist > 0.f) return false;
            continue;
        }
        const float s = -dist / approach;
        if (approach < 0.f) {
            if (s > enter) {
                enter = s;
                enterNormal = n;
            }
        } else {
            exit = std::min(exit, s);
        }
        if (enter > exit) return false;
    }
    // The entry lies behind the origin, so the ray starts inside the hull or has already passed
    // it. An enter still at minus infinity, as for a hull without planes, ends here too.
    if (enter < 0.f) return false;
    t = enter;
    normal = enterNormal;
    return true;
}

// Collects the nearest triangle a ray meets, in the mesh's space.
class NearestTriangle : public btTriangleRaycastCallback {
public:
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    // Bullet takes the returned fraction as its new limit and reports only nearer triangles
    // afterwards, so the last report is the nearest one and can simply overwrite the others.
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = true;
        nearest = fraction;
        localNormal = ToGlm(normal);
        return fraction;
    }
    bool hit = false;
    float nearest = 1.f;
    glm::vec3 localNormal{0.f};
};

// Sweeps a sphere, in world space, against each triangle Bullet hands over.
class SweptSphere : public btTriangleCallback {
public:
    // Keeps references to the placement and the ray, so both must outlive the sweep.
    SweptSphere(const ShapePlacement& placement, const Ray& ray, float radius, float maxT)
        : best(maxT), placement_(placement), ray_(ray), radius_(radius) {}
    void processTriangle(btVector3* corners, int, int) override {
        Sweep(ToGlm(corners[0]), ToGlm(corners[1]), ToGlm(corners[2]));
    }
    void Sweep(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::mat4& m = placement_.localToWorld;
        float t;
        glm::vec3 point;
        // Passing best as the limit lets every contact found shorten the search for the triangles
        // that follow.
        if (!contact::SweepSphereTriangle(ray_.origin, ray_.direction, radius_, TransformPoint(m, a),
                                          TransformPoint(m, b), TransformPoint(m, c), best, t, point))
            return;
        // On a tie the earlier triangle stays. The first contact is taken even when it lies
        // exactly at the limit, because hit is still false then.
        if (hit && t >= best) return;
        hit = true;
        best = t;
        contactPoint = point;
    }
    bool hit = false;
    float best;
    glm::vec3 contactPoint{0.f};

private:
    const ShapePlacement& placement_;
    const Ray& ray_;
    float radius_;
};

// Rays without an end still need one for Bullet; it is clipped to the shape first anyway.
constexpr float kUnlimited = 1e6f;
// Slack around a mesh's box when clipping a ray to it, in the mesh's units.
constexpr float kClipSlack = 1e-4f;

float Limit(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : kUnlimited; }

}  // namespace

// Even a default shape gets a geometry, a unit box at the origin, so the other methods dereference
// geometry_ without a check.
ColliderShape::ColliderShape() : ColliderShape(Box({0, 0, 0}, {1, 1, 1})) {}
ColliderShape::ColliderShape(std::shared_ptr<const Geometry> geometry) : geometry_(std::move(geometry)) {}
ColliderShape::~ColliderShape() = default;
// Since the copy operations are declared and no move operations are, std::move on a shape copies
// the pointer and the source keeps its geometry.
ColliderShape::ColliderShape(const ColliderShape&) = default;
ColliderShape& ColliderShape::operator=(const ColliderShape&) = default;

ColliderShape ColliderShape::Box(glm::vec3 center, glm::vec3 size) {
    auto g = std::make_shared<Geometry>();
    g->kind = ColliderKind::Box;
    g->center = center;
    // A negative size gives the same box as its positive twin: (-2, 1, 1) has the half size (1,
    // 0.5, 0.5). A negative half size would make opposite planes exclude each other and leave no
    // inside.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    g->boxHull = BoxHull(center, half);
    g->hull = &g->boxHull;
    g->local = {center, half};
    return ColliderShape(std::move(g));
}

ColliderShape ColliderShape::Sphere(glm::vec3 center, float radius) {
    auto g = std::make_shared<Geometry>();
    g->kind = ColliderKind::Sphere;
    g->center = center;
    g->radius = std::abs(radius);
    g->local = {center, glm::vec3(g->radius)};
    return ColliderShape(std::move(g));
}

ColliderShape ColliderShape::Capsule(glm::vec3 center, float radius, float height, CapsuleDirection direction) {
    auto g = std::make_shared<Geometry>();
    g->kind = ColliderKind::Capsule;
    g->center = center;
    g->radius = std::abs(radius);
    g->capsuleAxis = glm::vec3(0.f);
    g->capsuleAxis[static_cast<int>(direction)] = 1.f;
    // A capsule shorter than its two caps is a sphere.
    g->capsuleHalfSegment = std::max(0.f, std::abs(height) * 0.5f - g->radius);
    glm::vec3 extents(g->radius);
    // With radius 0.5 and height 2 the half segment is 0.5, so the box reaches 1 along the axis
    // and 0.5 across it. With height 0.6 the half segment is clamped to 0 and the box is that of a
    // ball.
    extents[static_cast<int>(direction)] += g->capsuleHalfSegment;
    g->local = {center, extents};
    return ColliderShape(std::move(g));
}

ColliderShape ColliderShape::Mesh(std::shared_ptr<const CollisionMesh> mesh, bool convex) {
    auto g = std::make_shared<Geometry>();
    g->kind = convex ? ColliderKind::ConvexMesh : ColliderKind::Mesh;
    // Without a mesh the hull stays null, and the casts check for that before they use it.
    if (mesh) {
        g->local = mesh->bounds();
        if (convex) g->hull = &mesh->acceleration().Hull(*mesh);
    }
    // Moved last, because the lines above still read the mesh.
    g->mesh = std::move(mesh);
    return ColliderShape(std::move(g));
}

ColliderKind ColliderShape::kind() const { return geometry_->kind; }
Bounds ColliderShape::localBounds() const { return geometry_->local; }

namespace {

struct WorldCapsule {
    glm::vec3 a, b;
    float radius;
};

// The radius follows the larger scale of the two axes across the capsule; the scale along it only
// moves the cap centres. For a Y capsule with radius 0.5 and half segment 0.5, a scale of (2, 3,
// 1) gives a radius of 1 and cap centres 1.5 from the middle.
WorldCapsule PlaceCapsule(const ColliderShape::Geometry& g, const glm::mat4& m) {
    const int axis = g.capsuleAxis.x > 0.f ? 0 : g.capsuleAxis.y > 0.f ? 1 : 2;
    float scale = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) scale = std::max(scale, AxisScale(m, i));
    return {TransformPoint(m, g.center - g.capsuleAxis * g.capsuleHalfSegment),
            TransformPoint(m, g.center + g.capsuleAxis * g.capsuleHalfSegment), g.radius * scale};
}

}  // namespace

// Reads only localToWorld. Collider::Refresh relies on this, as it calls here before the inverse
// has been computed.
Bounds ColliderShape::WorldBounds(const ShapePlacement& placement) const {
    const glm::mat4& m = placement.localToWorld;
    const Geometry& g = *geometry_;
    if (g.kind == ColliderKind::Sphere) return {TransformPoint(m, g.center), glm::vec3(g.radius * MaxScale(m))};
    if (g.kind == ColliderKind::Capsule) {
        const WorldCapsule cap = PlaceCapsule(g, m);
        return Bounds::FromMinMax(glm::min(cap.a, cap.b) - cap.radius, glm::max(cap.a, cap.b) + cap.radius);
    }
    // Taking absolute values adds up what each local axis contributes to each world axis, so the
    // box encloses the shape at any rotation. A unit box turned 45 degrees about z gets 0.707 *
    // 0.5 + 0.707 * 0.5 = 0.707 as its x extent.
    const glm::mat3 abs(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
    return {TransformPoint(m, g.local.center), abs * g.local.extents};
}

namespace {

bool RayMeshTriangles(const ColliderShape::Geometry& g, const ShapePlacement& placement, const Ray& ray,
                      float maxDistance, ShapeHit& hit) {
    const glm::vec3 origin = TransformPoint(placement.worldToLocal, ray.origin);
    // The direction is deliberately left unnormalized, so t means the same distance here as in the
    // world. Under a scale of 2 the local direction has length 0.5, and t = 4 covers 2 local
    // units.
    const glm::vec3 dir = TransformVector(placement.worldToLocal, ray.direction);
    const Bounds& box = g.local;
    // A flat mesh has a box without thickness, which rounding could make the ray miss; the slack
    // grows with the size of the mesh.
    const glm::vec3 slack(kClipSlack + 1e-4f * glm::length(box.extents));
    float t0, t1;
    if (!ClipToBox(origin, dir, box.min() - slack, box.max() + slack, t0, t1)) return false;
    t0 = std::max(t0, 0.f);
    t1 = std::min(t1, Limit(maxDistance));
    if (t0 > t1) return false;

    const btVector3 from = ToBt(origin + dir * t0), to = ToBt(origin + dir * t1);
    NearestTriangle nearest(from, to, btTriangleRaycastCallback::kF_FilterBackfaces);
    if (g.kind == ColliderKind::Mesh) {
        // A mesh without triangles to search is a plain miss. The other branch needs no such
        // check, since Raycast has tested the hull before coming here.
        if (!g.mesh || !g.mesh->acceleration().bvh) return false;
        g.mesh->acceleration().bvh->performRaycast(&nearest, from, to);
    } else {
        // A flat hull has two faces; whichever the ray meets first is its front.
        nearest.m_flags = btTriangleRaycastCallback::kF_None;
        const auto& tri = g.hull->triangles;
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            btVector3 corners[3] = {ToBt(tri[i]), ToBt(tri[i + 1]), ToBt(tri[i + 2])};
            nearest.processTriangle(corners, 0, static_cast<int>(i / 3));
        }
    }
    if (!nearest.hit) return false;
    // Bullet's fraction runs over the clipped piece only, so it is mapped back to the full ray:
    // with t0 = 3, t1 = 5 and a fraction of 0.25 the distance is 3.5.
    hit.distance = t0 + nearest.nearest * (t1 - t0);
    hit.point = ray.At(hit.distance);
    hit.normal = NormalToWorld(placement, nearest.localNormal);
    return true;
}

}  // namespace

// The ray's direction must have unit length. The hit is written only when the result is true, so a
// caller can keep an earlier hit in it across misses.
bool ColliderShape::Raycast(const ShapePlacement& placement, const Ray& ray, float maxDistance, ShapeHit& hit) const {
    // Such a placement carries an identity matrix in place of its inverse, which would put local
    // casts in the wrong space.
    if (!placement.solid) return false;
    const Geometry& g = *geometry_;
    const glm::mat4& m = placement.localToWorld;
    float t = 0.f;
    switch (g.kind) {
        case ColliderKind::Sphere: {
            const glm::vec3 c = TransformPoint(m, g.center);
            const float r = g.radius * MaxScale(m);
            if (!contact::RaySphere(ray.origin, ray.direction, c, r, t) || t > maxDistance) return false;
            hit.distance = t;
            hit.point = ray.At(t);
            hit.normal = glm::normalize(hit.point - c);
            return true;
        }
        case ColliderKind::Capsule: {
            const WorldCapsule cap = PlaceCapsule(g, m);
            if (!contact::RayCapsule(ray.origin, ray.direction, cap.a, cap.b, cap.radius, t) || t > maxDistance)
                return false;
            hit.distance = t;
            hit.point = ray.At(t);
            // Measuring from the nearest point of the segment gives a normal square to the axis on
            // the side and one from the cap's centre on a cap.
            hit.normal = glm::normalize(hit.point - contact::ClosestOnSegment(hit.point, cap.a, cap.b));
            return true;
        }
        case ColliderKind::Box:
        case ColliderKind::ConvexMesh: {
            if (!g.hull) return false;
            // A flat hull has no inside to enter, so its triangles are tested instead of its
            // planes.
            if (g.hull->flat()) return RayMeshTriangles(g, placement, ray, maxDistance, hit);
            const glm::vec3 origin = TransformPoint(placement.worldToLocal, ray.origin);
            const glm::vec3 dir = TransformVector(placement.worldToLocal, ray.direction);
            glm::vec3 normal;
            // The inside test is not redundant: a ray starting exactly on the surface could enter
            // at t = 0, and InsideHull, which counts the surface as inside, turns that into a
            // miss.
            if (InsideHull(*g.hull, origin) || !RayHull(*g.hull, origin, dir, t, normal) || t > maxDistance)
                return false;
            hit.distance = t;
            hit.point = ray.At(t);
            hit.normal = NormalToWorld(placement, normal);
            return true;
        }
        case ColliderKind::Mesh:
            return RayMeshTriangles(g, placement, ray, maxDistance, hit);
    }
    return false;
}

bool ColliderShape::SphereCast(const ShapePlacement& placement, const Ray& ray, float radius, float maxDistance,
                               ShapeHit& hit) const {
    if (!placement.solid) return false;
    const Geometry& g = *geometry_;
    const glm::mat4& m = placement.localToWorld;
    const float limit = Limit(maxDistance);
    float t = 0.f;
    switch (g.kind) {
        case ColliderKind::Sphere:
        case ColliderKind::Capsule: {
            // A sphere is a capsule whose segment is a point.
            WorldCapsule cap{TransformPoint(m, g.center), TransformPoint(m, g.center), g.radius * MaxScale(m)};
            if (g.kind == ColliderKind::Capsule) cap = PlaceCapsule(g, m);
            // Sweeping a ball against a capsule is the same as casting a ray against a capsule
            // fattened by the ball's radius: 0.5 and 0.25 make a reach of 0.75.
            const float reach = cap.radius + radius;
            const glm::vec3 q = contact::ClosestOnSegment(ray.origin, cap.a, cap.b);
            // When the ball already overlaps at the start, the cast is skipped and t stays 0.
            if (glm::dot(ray.origin - q, ray.origin - q) > reach * reach) {
                if (!contact::RayCapsule(ray.origin, ray.direction, cap.a, cap.b, reach, t) || t > limit) return false;
            }
            const glm::vec3 center = ray.At(t);
            const glm::vec3 axisPoint = contact::ClosestOnSegment(center, cap.a, cap.b);
            const glm::vec3 away = center - axisPoint;
            // A centre exactly on the axis gives no direction to normalize, so the normal faces
            // back along the ray.
            hit.normal = glm::dot(away, away) > 0.f ? glm::normalize(away) : -ray.direction;
            hit.distance = t;
            // The contact lies on the capsule's own surface, not on the fattened one the ray met.
            hit.point = axisPoint + hit.normal * cap.radius;
            return true;
        }
        case ColliderKind::Box:
        case ColliderKind::ConvexMesh: {
            if (!g.hull) return false;
            // This has to come before the sweep: a small ball deep inside a solid hull may touch
            // none of its triangles.
            if (!g.hull->flat() && InsideHull(*g.hull, TransformPoint(placement.worldToLocal, ray.origin))) {
                hit.distance = 0.f;
                hit.point = ray.origin;
                hit.normal = -ray.direction;
                return true;
            }
            // The sweep runs in world space because an uneven scale would turn the ball into an
            // ellipsoid in the shape's space.
            SweptSphere sweep(placement, ray, radius, limit);
            const auto& tri = g.hull->triangles;
            for (std::size_t i = 0; i + 2 < tri.size(); i += 3) sweep.Sweep(tri[i], tri[i + 1], tri[i + 2]);
            if (!sweep.hit) return false;
            t = sweep.best;
            hit.point = sweep.contactPoint;
            break;
        }
        case ColliderKind::Mesh: {
            if (!g.mesh || !g.mesh->acceleration().bvh) return false;
            // Only triangles near the swept ball, found through the hierarchy in the mesh's space.
            const Bounds world = WorldBounds(placement);
            const glm::vec3 reach(radius);
            float t0, t1;
            // The world box grown by the radius bounds every position where the ball's centre can
            // touch the mesh, so the search covers only that stretch of the ray.
            if (!ClipToBox(ray.origin, ray.direction, world.min() - reach, world.max() + reach, t0,
                           t1))
                return false;
            t0 = std::max(t0, 0.f);
            t1 = std::min(t1, limit);
            if (t0 > t1) return false;
            const glm::mat4& inv = placement.worldToLocal;
            const glm::mat3 absInv(glm::abs(glm::vec3(inv[0])), glm::abs(glm::vec3(inv[1])), glm::abs(glm::vec3(inv[2])));
            // Half size of a local box that encloses the ball: with a scale of (2, 1, 1) and a
            // radius of 1 it is (0.5, 1, 1).
            const glm::vec3 ext = absInv * reach;
            SweptSphere sweep(placement, ray, radius, limit);
            // The hierarchy only picks candidate triangles. SweptSphere tests them against the
            // full ray from its origin, so its distance needs no t0 added, unlike the fraction in
            // RayMeshTriangles.
            g.mesh->acceleration().bvh->performConvexcast(&sweep, ToBt(TransformPoint(inv, ray.At(t0))),
                                                          ToBt(TransformPoint(inv, ray.At(t1))), ToBt(-ext),
                                                          ToBt(ext));
            if (!sweep.hit) return false;
            t = sweep.best;
            hit.point = sweep.contactPoint;
            break;
        }
    }
    hit.distance = t;
    // Hull and mesh sweeps end here. The normal points from the contact to the ball's centre at
    // that moment, or back along the ray when the two coincide.
    const glm::vec3 away = ray.At(t) - hit.point;
    hit.normal = glm::dot(away, away) > 0.f ? glm::normalize(away) : -ray.direction;
    return true;
}

}  // namespace engine
