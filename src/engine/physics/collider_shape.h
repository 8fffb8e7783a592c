#pragma once
// ColliderShape: the geometry of one collider (box, sphere, capsule, triangle
// mesh or convex hull of a mesh) and the exact ray and sphere casts against
// it, given where its space sits in the world. It knows no nodes: colliders
// own one each and the physics world places it with the node's transform.
// Copies are cheap and share the (immutable) geometry.
//
// Rays are cast in the shape's own space, so any scale, mirroring or skew of
// the placement is exact. Spheres and capsules take the largest axis scale
// as their radius scale, as artists expect. A ray that starts inside a shape
// misses it, and so does one that meets a mesh triangle from behind.

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace engine {

class CollisionMesh;

enum class ColliderKind { Box, Sphere, Capsule, Mesh, ConvexMesh };

// Axis of a capsule, in the collider's space.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Where a shape's space sits in the world; the inverse is kept with it so
// that every cast need not invert the matrix again.
// A placement squashed flat (a part scaled to 0 while it pops in) has no
// inside and no inverse: nothing hits it.
struct ShapePlacement {
    glm::mat4 localToWorld{1.f};
    glm::mat4 worldToLocal{1.f};
    bool solid = true;
    static ShapePlacement From(const glm::mat4& localToWorld) {
        const float det = glm::determinant(glm::mat3(localToWorld));
        if (!(std::abs(det) > 0.f) || !std::isfinite(det)) return {localToWorld, glm::mat4(1.f), false};
        return {localToWorld, glm::inverse(localToWorld), true};
    }
};

// One cast's contact with one shape, in world space.
struct ShapeHit {
    float distance = 0.f;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
};

class ColliderShape {
public:
    static ColliderShape Box(glm::vec3 center, glm::vec3 size);
    static ColliderShape Sphere(glm::vec3 center, float radius);
    // `height` is the whole length along `direction`, caps included.
    static ColliderShape Capsule(glm::vec3 center, float radius, float height, CapsuleDirection direction);
    // A mesh without triangles is never hit.
    static ColliderShape Mesh(std::shared_ptr<const CollisionMesh> mesh, bool convex);

    ColliderShape();
    ~ColliderShape();
    ColliderShape(const ColliderShape&);
    ColliderShape& operator=(const ColliderShape&);

    ColliderKind kind() const;
    // Box around the shape in its own space.
    Bounds localBounds() const;
    // Box around the placed shape, in the world.
    Bounds WorldBounds(const ShapePlacement& placement) const;

    // Nearest contact of a ray (direction of unit length) within maxDistance.
    bool Raycast(const ShapePlacement& placement, const Ray& ray, float maxDistance, ShapeHit& hit) const;
    // First contact of a sphere of `radius` moved along the ray. A sphere
    // that already overlaps the shape at the start touches it at distance 0.
    bool SphereCast(const ShapePlacement& placement, const Ray& ray, float radius, float maxDistance,
                    ShapeHit& hit) const;

    struct Geometry;

private:
    explicit ColliderShape(std::shared_ptr<const Geometry> geometry);
    std::shared_ptr<const Geometry> geometry_;
};

}  // namespace engine
