#include "engine/physics/physics_world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {
PhysicsWorld* g_current = nullptr;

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

namespace {
// Colliders and bodies belong to at most one world, which lists them.
template <class T>
void Enlist(PhysicsWorld* world, std::vector<T*>& list, T& member, PhysicsWorld*& memberWorld) {
    if (memberWorld == world) return;
    list.push_back(&member);
    memberWorld = world;
}
template <class T>
void Dismiss(PhysicsWorld* world, std::vector<T*>& list, T& member, PhysicsWorld*& memberWorld) {
    std::erase(list, &member);
    if (memberWorld == world) memberWorld = nullptr;
}
}  // namespace

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ && c.world_ != this) c.world_->Remove(c);
    Enlist(this, colliders_, c, c.world_);
}
void PhysicsWorld::Remove(Collider& c) { Dismiss(this, colliders_, c, c.world_); }
void PhysicsWorld::Add(RigidBody& b) {
    if (b.world_ && b.world_ != this) b.world_->Remove(b);
    Enlist(this, bodies_, b, b.world_);
}
void PhysicsWorld::Remove(RigidBody& b) { Dismiss(this, bodies_, b, b.world_); }

// Calls `visit(collider)` for every usable collider whose box, grown
// by `reach`, the ray enters within `limit` (which the visitor may shrink).
// The box test comes first: it is the cheapest way to turn most colliders down.
template <class Visit>
void PhysicsWorld::ForEachCandidate(const Ray& unit, float reach, const float& limit, int layerMask,
                                    Visit&& visit) const {
    const glm::vec3 inverse = 1.f / unit.direction;
    const glm::vec3 grow(reach);
    for (Collider* c : colliders_) {
        if ((layerMask & LayerBit(c->node().layer())) == 0) continue;
        // The slab test, written out here: this loop is the whole cost of a missed tap.
        const Bounds box = c->bounds();
        const glm::vec3 a = (box.center - box.extents - grow - unit.origin) * inverse;
        const glm::vec3 b = (box.center + box.extents + grow - unit.origin) * inverse;
        const glm::vec3 near = glm::min(a, b), far = glm::max(a, b);
        const float t0 = std::max(std::max(near.x, near.y), near.z);
        const float t1 = std::min(std::min(far.x, far.y), far.z);
        if (t0 > t1 || t1 < 0.f || t0 > limit) continue;
        if (!c->isActiveAndEnabled()) continue;
        visit(*c);
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    std::vector<RaycastHit> hits;
    Ray unit;
    if (!Normalised(ray, unit)) return hits;
    ForEachCandidate(unit, 0.f, maxDistance, layerMask, [&](Collider& c) {
        ShapeHit hit;
        if (c.shape().Raycast(c.placement(), unit, maxDistance, hit)) hits.push_back(ToHit(hit, c));
    });
    SortByDistance(hits);
    return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    Ray unit;
    if (!Normalised(ray, unit)) return false;
    float best = maxDistance;
    bool found = false;
    ForEachCandidate(unit, 0.f, best, layerMask, [&](Collider& c) {
        ShapeHit h;
        if (!c.shape().Raycast(c.placement(), unit, best, h)) return;
        // Of two colliders at one distance the first registered wins, as in RaycastAll's order.
        if (found && !(h.distance < best)) return;
        found = true;
        best = h.distance;
        hit = ToHit(h, c);
    });
    return found;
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
    ForEachCandidate(unit, radius, maxDistance, layerMask, [&](Collider& c) {
        ShapeHit hit;
        if (c.shape().SphereCast(c.placement(), unit, radius, maxDistance, hit)) hits.push_back(ToHit(hit, c));
    });
    SortByDistance(hits);
    return hits;
}

}  // namespace engine
