#pragma once
// CapsuleCollider: a ball swept along one local axis (`direction`); `height`
// is the whole length, caps included, so a height under twice the radius is
// a ball.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() { Rebuild(); }
    CapsuleCollider(const CapsuleCollider&) = default;

    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c) { center_ = c; Rebuild(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; Rebuild(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; Rebuild(); }
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection d) { direction_ = d; Rebuild(); }

private:
    void Rebuild() { SetShape(ColliderShape::Capsule(center_, radius_, height_, direction_)); }
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
