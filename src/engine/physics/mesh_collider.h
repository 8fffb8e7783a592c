#pragma once
// MeshCollider: the triangles of a CollisionMesh, or their convex hull when
// `convex` is set. Colliders of one mesh share its hierarchy and hull. Rays
// meeting a triangle from behind pass through it, so a ray from inside a
// closed mesh leaves it without a hit. Without a mesh nothing is hit.

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() { Rebuild(); }
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex = false)
        : mesh_(std::move(mesh)), convex_(convex) {
        Rebuild();
    }
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) { mesh_ = std::move(mesh); Rebuild(); }
    bool convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; Rebuild(); }

private:
    void Rebuild() { SetShape(ColliderShape::Mesh(mesh_, convex_)); }
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
