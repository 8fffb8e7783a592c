#pragma once
// Private to the physics sources: the Bullet side of a CollisionMesh.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/collision_mesh.h"

namespace engine {

// A convex hull as half-spaces (n.p + d <= 0 inside) for rays, and as
// triangles for sphere casts. A flat hull has no inside: it keeps its
// triangles and no planes.
struct ConvexHull {
    std::vector<glm::vec4> planes;
    std::vector<glm::vec3> triangles;  // three corners each
    bool flat() const { return planes.empty(); }
};

ConvexHull BuildConvexHull(const std::vector<glm::vec3>& points);

struct CollisionMesh::Acceleration {
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;  // null for a mesh without triangles
    // Where the hierarchy's building stands; the builder changes it under its lock, and a query
    // that finds it built reads the hierarchy without taking the lock.
    enum class Stage { Queued, Building, Built };
    std::atomic<Stage> stage{Stage::Built};

    const ConvexHull& Hull(const CollisionMesh& mesh) const {
        std::call_once(hullOnce, [&] { hull = BuildConvexHull(mesh.positions()); });
        return hull;
    }

private:
    mutable std::once_flag hullOnce;
    mutable ConvexHull hull;
};

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace engine
