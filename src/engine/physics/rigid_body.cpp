/*
 * Moves rigid bodies through the physics world in fixed steps. Enabling a body adds it to the
 * current world; disabling, destroying or deleting it takes it out again while world_ is set. Each
 * step passes the registered, enabled, non-kinematic bodies to MoveBody, which sweeps a ball along
 * the step's path and either moves the body the whole way or stops it at the first collider not
 * its own.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The copy starts with no world and no contact handlers; it joins a world through its own
// OnEnable.
RigidBody::RigidBody(const RigidBody& other)
    : Cloneable<RigidBody>(other),
      velocity_(other.velocity_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      detection_(other.detection_) {}

RigidBody::~RigidBody() {
    if (world_) world_->Remove(*this);
}

void RigidBody::OnEnable() {
    if (world_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void RigidBody::OnDestroy() { OnDisable(); }

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.f)) return;
    // Contact handlers may destroy bodies or add new ones: walk a snapshot of handles.
    std::vector<Ref<RigidBody>> bodies(bodies_.begin(), bodies_.end());
    for (const Ref<RigidBody>& body : bodies) {
        RigidBody* b = body.get();
        // Tested at each body's turn, because a handler run earlier in this loop may have disabled
        // this body or made it kinematic.
        if (!b || b->world_ != this || !b->isActiveAndEnabled() || b->kinematic_) continue;
        MoveBody(*b, seconds);
    }
}

void PhysicsWorld::MoveBody(RigidBody& body, float seconds) {
    // Velocity changes before the position does: from rest, a step of 0.02 s under the default
    // gravity gives -0.1962 and moves the body 0.003924 down.
    if (body.useGravity_) body.velocity_ += gravity_ * seconds;
    const glm::vec3 delta = body.velocity_ * seconds;
    const float length = glm::length(delta);
    Transform& transform = body.node().transform();
    if (!(length > 0.f)) return;

    const std::vector<Collider*> own = body.node().GetComponentsInChildren<Collider>();
    std::vector<Collider*> shape;
    for (Collider* c : own)
        if (c->isActiveAndEnabled()) shape.push_back(c);
    if (shape.empty()) {
        transform.SetPosition(transform.position() + delta);
        return;
    }

    Bounds joint = shape.front()->bounds();
    for (Collider* c : shape) joint.Encapsulate(c->bounds());
    const float radius = std::min({joint.extents.x, joint.extents.y, joint.extents.z});
    const glm::vec3 dir = delta / length;

    for (const RaycastHit& hit : SphereCastAll({joint.center, dir}, radius, length, kAllLayers)) {
        // The ball starts among the body's own colliders, which the cast can report at distance 0;
        // without this test the body would stop against itself.
        if (std::find(own.begin(), own.end(), hit.collider) != own.end()) continue;
        transform.SetPosition(transform.position() + dir * hit.distance);
        // Cleared before the handler runs, so that a velocity set by the handler, such as a
        // bounce, lasts into the next step.
        body.velocity_ = glm::vec3(0.f);
        const Contact contact{hit.collider, hit.point, hit.normal};
        try {
            body.OnContact(contact);
        } catch (const std::exception& e) {
            Log::Exception(e, "RigidBody.OnContact");
        }
        return;
    }
    transform.SetPosition(transform.position() + delta);
}

}  // namespace engine
