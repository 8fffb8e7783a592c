#pragma once
// Collider: the part of a node that ray and sphere casts can hit. A collider
// follows its node's world transform: every query sees the placement set so
// far this frame. Disabled colliders and colliders on inactive nodes are not
// hit. A hit reports the collider, hence its node, tag and layer.
//
// This is the shared base of BoxCollider, SphereCollider, CapsuleCollider and
// MeshCollider; each keeps its own ColliderShape up to date with its fields.
// The collider registers itself with the current PhysicsWorld while enabled.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class PhysicsWorld;
struct RaycastHit;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    ColliderKind kind() const { return shape_.kind(); }
    const ColliderShape& shape() const { return shape_; }
    // World box around the collider, current with the node's transform.
    Bounds bounds() const;

    // Casts against this collider only (whatever its layer).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Where the shape sits now; recomputed when the node or the shape moved.
    const ShapePlacement& placement() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void SetShape(ColliderShape shape);

private:
    friend class PhysicsWorld;
    void Refresh() const;
    ColliderShape shape_;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;  // its place in the world's slots, kept while it is away
    mutable ShapePlacement placement_;
    mutable Bounds worldBounds_;
    mutable std::uint64_t placedVersion_ = 0;
    mutable bool placementDirty_ = true;
    mutable bool inverseDirty_ = true;  // placement_ holds the matrix but not yet its inverse
    static inline std::uint64_t shapeChanges_ = 0;  // grows with every SetShape anywhere
};

}  // namespace engine
