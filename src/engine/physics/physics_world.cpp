#include "engine/physics/physics_world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/physics/contact_math.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {
PhysicsWorld* g_current = nullptr;

bool Usable(const Collider& c, int layerMask) {
    return c.isActiveAndEnabled() && (layerMask & LayerBit(c.node().layer())) != 0;
}

bool Normalised(const Ray& ray, Ray& out) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.f) || !std::isfinite(length)) return false;
    out = {ray.origin, ray.direction / length};
    return true;
}

RaycastHit ToHit(const ShapeHit& s, Collider& c) { return {s.point, s.normal, s.distance, &c}; }

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}
}  // namespace

PhysicsWorld::PhysicsWorld() : previous_(g_current) { g_current = this; }

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->world_ = nullptr;
    for (RigidBody* b : bodies_) b->world_ = nullptr;
    if (g_current == this) g_current = previous_;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

PhysicsWorld& Physics() {
    if (!g_current) throw std::logic_error("no physics world is running");
    return *g_current;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Remove(c);
    colliders_.push_back(&c);
    c.world_ = this;
}

void PhysicsWorld::Remove(Collider& c) {
    std::erase(colliders_, &c);
    if (c.world_ == this) c.world_ = nullptr;
}

void PhysicsWorld::Add(RigidBody& b) {
    if (b.world_ == this) return;
    if (b.world_) b.world_->Remove(b);
    bodies_.push_back(&b);
    b.world_ = this;
}

void PhysicsWorld::Remove(RigidBody& b) {
    std::erase(bodies_, &b);
    if (b.world_ == this) b.world_ = nullptr;
}

// Runs `cast(collider, ray, shapeHit)` on every usable collider whose box the ray meets.
template <class Cast>
void PhysicsWorld::Collect(int layerMask, std::vector<RaycastHit>& out, Cast&& cast) const {
    for (Collider* c : colliders_) {
        if (!Usable(*c, layerMask)) continue;
        ShapeHit hit;
        if (cast(*c, hit)) out.push_back(ToHit(hit, *c));
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    std::vector<RaycastHit> hits;
    Ray unit;
    if (!Normalised(ray, unit)) return hits;
    Collect(layerMask, hits, [&](const Collider& c, ShapeHit& hit) {
        const Bounds box = c.bounds();
        float t0, t1;
        if (!contact::ClipToBox(unit.origin, unit.direction, box.min(), box.max(), t0, t1) || t1 < 0.f ||
            t0 > maxDistance)
            return false;
        return c.shape().Raycast(c.placement(), unit, maxDistance, hit);
    });
    SortByDistance(hits);
    return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    RaycastHit nearest;
    if (RaycastNonAlloc(ray, std::span<RaycastHit>(&nearest, 1), maxDistance, layerMask) == 0) return false;
    hit = nearest;
    return true;
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance,
                                  int layerMask) const {
    const std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask);
    const std::size_t n = std::min(all.size(), hits.size());
    std::copy_n(all.begin(), n, hits.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                                    int layerMask) const {
    std::vector<RaycastHit> hits;
    Ray unit;
    if (!Normalised(ray, unit) || !(radius >= 0.f)) return hits;
    Collect(layerMask, hits, [&](const Collider& c, ShapeHit& hit) {
        const Bounds box = c.bounds();
        const glm::vec3 reach(radius);
        float t0, t1;
        if (!contact::ClipToBox(unit.origin, unit.direction, box.min() - reach, box.max() + reach, t0, t1) ||
            t1 < 0.f || t0 > maxDistance)
            return false;
        return c.shape().SphereCast(c.placement(), unit, radius, maxDistance, hit);
    });
    SortByDistance(hits);
    return hits;
}

}  // namespace engine
