/*
 * Ties a shape to its node and to the physics world. Enabling registers the collider with the
 * current world; disabling, destroying or destructing it takes it out again. Queries go through
 * Refresh, which rebuilds the cached matrix and world box only when the transform's version or the
 * shape has changed, and placement() adds the inverse on demand.
 */
#include "engine/physics/collider.h"

#include "engine/core/node.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Only the base and the shape are copied: the copy starts in no world, with its placement still to
// be computed.
Collider::Collider(const Collider& other) : Component(other), shape_(other.shape_) {}

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
    if (world_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SetShape(ColliderShape shape) {
    shape_ = std::move(shape);
    placementDirty_ = true;
    ++shapeChanges_;
}

void Collider::Refresh() const {
    const Transform& t = node().transform();
    const std::uint64_t version = t.version();
    if (!placementDirty_ && version == placedVersion_) return;
    // The box needs the matrix only; the inverse waits for a cast that reaches the shape, since
    // most colliders that move are only ever boxed.
    placement_.localToWorld = t.localToWorld();
    worldBounds_ = shape_.WorldBounds(placement_);
    placedVersion_ = version;
    placementDirty_ = false;
    inverseDirty_ = true;
}

const ShapePlacement& Collider::placement() const {
    Refresh();
    if (inverseDirty_) {
        placement_ = ShapePlacement::From(placement_.localToWorld);
        inverseDirty_ = false;
    }
    return placement_;
}

Bounds Collider::bounds() const {
    Refresh();
    return worldBounds_;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float length = glm::length(ray.direction);
    if (!(length > 0.f)) return false;
    // With a unit direction the reported distance and maxDistance are in world units, whatever
    // length the caller's direction had.
    const Ray unit{ray.origin, ray.direction / length};
    ShapeHit shapeHit;
    if (!shape_.Raycast(placement(), unit, maxDistance, shapeHit)) return false;
    hit.point = shapeHit.point;
    hit.normal = shapeHit.normal;
    hit.distance = shapeHit.distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

}  // namespace engine
