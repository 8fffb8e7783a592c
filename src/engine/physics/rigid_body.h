#pragma once
// RigidBody: makes its node fall under gravity and fly with its velocity in
// the fixed step, until it touches another collider; it then stops there and
// raises OnContact, and keeps raising it every step while it stays touching.
// The body's own shape is its colliders (on its node and below), taken as the
// largest ball that fits inside their joint bounds: enough for small things
// dropped on a cake. A kinematic body is moved only by code.

#include "engine/core/component.h"
#include "engine/core/event.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class PhysicsWorld;

struct Contact {
    Collider* other = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
};

enum class CollisionDetection { Discrete, Continuous };

class RigidBody : public Cloneable<RigidBody> {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    glm::vec3 velocity() const { return velocity_; }
    void SetVelocity(glm::vec3 v) { velocity_ = v; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on) { kinematic_ = on; }
    // Kept for the callers that set it; every step is swept, so both modes behave alike.
    CollisionDetection collisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetection d) { detection_ = d; }

    Event<const Contact&> OnContact;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    glm::vec3 velocity_{0.f};
    bool useGravity_ = true;
    bool kinematic_ = false;
    CollisionDetection detection_ = CollisionDetection::Discrete;
};

}  // namespace engine
