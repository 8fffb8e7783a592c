#pragma once
// SphereCollider: a ball in its node's space. Under uneven scale it stays a
// ball, scaled by the largest axis.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() { Rebuild(); }
    SphereCollider(const SphereCollider&) = default;

    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c) { center_ = c; Rebuild(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; Rebuild(); }

private:
    void Rebuild() { SetShape(ColliderShape::Sphere(center_, radius_)); }
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace engine
