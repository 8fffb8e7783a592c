#pragma once
// BoxCollider: an oriented box in its node's space, `center` and `size` in
// local units (the node's scale applies on top).

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() { Rebuild(); }
    BoxCollider(const BoxCollider&) = default;

    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c) { center_ = c; Rebuild(); }
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 s) { size_ = s; Rebuild(); }

private:
    void Rebuild() { SetShape(ColliderShape::Box(center_, size_)); }
    glm::vec3 center_{0.f};
    glm::vec3 size_{1.f};
};

}  // namespace engine
