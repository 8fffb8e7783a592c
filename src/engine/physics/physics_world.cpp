#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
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
    for (Collider* c : colliders_)
        if (c) c->world_ = nullptr;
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

namespace {
// Free slots beyond this many, and beyond the colliders present, are given back.
constexpr std::size_t kSpareSlots = 64;
// The tree is built anew once this share of the colliders stand in slots taken over from others.
constexpr std::size_t kReassignedShare = 8;
}  // namespace

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Remove(c);
    c.world_ = this;
    c.slot_ = TakeSlot(c);
    colliders_[c.slot_] = &c;
    lastOwners_[c.slot_] = &c;
    serials_[c.slot_] = nextSerial_++;
    ++liveColliders_;
    NoteComing(c.slot_);
}

void PhysicsWorld::NoteComing(std::uint32_t slot) {
    ++slotChanges_;
    // Past a few, the boxes are all worked out again anyway.
    if (comings_.size() <= kMaxComings) comings_.push_back(slot);
}

std::uint32_t PhysicsWorld::TakeSlot(Collider& c) {
    // Its own slot, free since it left, keeps its place in the tree.
    if (c.slot_ < colliders_.size() && !colliders_[c.slot_] && lastOwners_[c.slot_] == &c)
        return c.slot_;
    while (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        slotListed_[slot] = false;
        if (colliders_[slot]) continue;  // its owner came back to it
        ++slotsReassigned_;
        return slot;
    }
    colliders_.push_back(nullptr);
    lastOwners_.push_back(nullptr);
    serials_.push_back(0);
    slotListed_.push_back(false);
    boxesStale_ = true;
    return static_cast<std::uint32_t>(colliders_.size() - 1);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    c.world_ = nullptr;
    if (c.slot_ >= colliders_.size() || colliders_[c.slot_] != &c) return;
    colliders_[c.slot_] = nullptr;
    --liveColliders_;
    NoteComing(c.slot_);
    if (!slotListed_[c.slot_]) {
        freeSlots_.push_back(c.slot_);
        slotListed_[c.slot_] = true;
    }
    if (colliders_.size() - liveColliders_ > std::max(kSpareSlots, liveColliders_)) CompactSlots();
}

// Gives back the free slots: the colliders close up in their order and the tree is built anew.
void PhysicsWorld::CompactSlots() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c) continue;
        colliders_[kept] = c;
        lastOwners_[kept] = c;
        serials_[kept] = serials_[i];
        c->slot_ = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    colliders_.resize(kept);
    lastOwners_.resize(kept);
    serials_.resize(kept);
    freeSlots_.clear();
    slotListed_.assign(kept, false);
    boxesStale_ = true;
}

namespace {
constexpr float kBoxSpare = 1e-6f;  // of the box's distance from the origin
}  // namespace

PhysicsWorld::Box PhysicsWorld::MakeBox(const Collider& c, std::uint64_t serial) {
    // A few units in the last place to spare: a box worked out through the placement can come
    // out a rounding short of the face a ray grazes in the collider's own space.
    const Bounds b = c.bounds();
    const glm::vec3 spare = (glm::abs(b.center) + b.extents) * kBoxSpare;
    return {b.center - b.extents - spare, b.center + b.extents + spare, const_cast<Collider*>(&c),
            c.placedVersion_, serial};
}

bool PhysicsWorld::UpdateComings() const {
    if (boxes_.size() != colliders_.size() || comings_.size() > kMaxComings ||
        slotsReassigned_ * kReassignedShare > liveColliders_)
        return false;
    // A collider that went leaves its group's box as it was, a little wider than it need be; one
    // that came back where it was, as a label shown again does, fits its group's box as it is.
    bool fits = true;
    for (const std::uint32_t slot : comings_) {
        Box& kept = boxes_[slot];
        const Collider* c = colliders_[slot];
        if (!c) {
            kept = {glm::vec3(INFINITY), glm::vec3(-INFINITY), nullptr, 0, serials_[slot]};
            continue;
        }
        kept = MakeBox(*c, serials_[slot]);
        const TreeNode& leaf = tree_[leafOf_[slot]];
        fits = fits && glm::all(glm::greaterThanEqual(kept.min, leaf.min)) &&
               glm::all(glm::lessThanEqual(kept.max, leaf.max));
    }
    if (!fits) RefitTree();
    ++version_;
    return true;
}

const std::vector<PhysicsWorld::Box>& PhysicsWorld::Boxes() const {
    if (!boxesStale_ && boxesTransforms_ == Transform::changes() &&
        boxesShapes_ == Collider::shapeChanges_) {
        if (boxesSlots_ == slotChanges_) return boxes_;
        // Only colliders came or went, so only theirs are worked out.
        if (UpdateComings()) {
            comings_.clear();
            boxesSlots_ = slotChanges_;
            return boxes_;
        }
    }
    // Any transform anywhere moving (a label turning to the camera) is counted here, so most
    // often the same colliders stand where they stood: their tree stays. When some moved, the
    // tree keeps its shape and its groups' boxes grow or shrink round them, and so it does when
    // colliders come and go through their slots. Only new slots, or many taken over by other
    // colliders, build it anew.
    bool rebuild = boxesStale_ || boxes_.size() != colliders_.size() ||
                   slotsReassigned_ * kReassignedShare > liveColliders_;
    bool moved = false;
    bool placed = boxesShapes_ != Collider::shapeChanges_;
    boxes_.resize(colliders_.size());
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        Box& kept = boxes_[i];
        if (!c) {
            moved = moved || kept.collider;
            kept = {glm::vec3(INFINITY), glm::vec3(-INFINITY), nullptr, 0, serials_[i]};
            continue;
        }
        const Box box = MakeBox(*c, serials_[i]);
        // Another registration in the slot meets what a ray meets there anew.
        placed = placed || kept.placed != box.placed || kept.serial != box.serial;
        moved = moved || kept.min != box.min || kept.max != box.max;
        kept = box;
    }
    if (rebuild || moved || placed) ++version_;
    if (rebuild) {
        BuildTree();
        slotsReassigned_ = 0;
    } else if (moved) {
        RefitTree();
    }
    // Reading the placements cleans transforms and never dirties one, so the count is current.
    boxesTransforms_ = Transform::changes();
    boxesShapes_ = Collider::shapeChanges_;
    boxesSlots_ = slotChanges_;
    comings_.clear();
    boxesStale_ = false;
    return boxes_;
}

std::uint64_t PhysicsWorld::version() const {
    Boxes();
    return version_;
}

namespace {
constexpr std::uint32_t kBoxesPerLeaf = 4;
}  // namespace

void PhysicsWorld::BuildTree() const {
    tree_.clear();
    order_.resize(boxes_.size());
    leafOf_.resize(boxes_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (!boxes_.empty()) BuildTreeNode(0, static_cast<std::uint32_t>(order_.size()));
}

std::uint32_t PhysicsWorld::BuildTreeNode(std::uint32_t first, std::uint32_t count) const {
    const std::uint32_t at = static_cast<std::uint32_t>(tree_.size());
    tree_.push_back({});
    glm::vec3 lo(INFINITY), hi(-INFINITY), centreLo(INFINITY), centreHi(-INFINITY);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Box& b = boxes_[order_[i]];
        if (!b.collider) continue;
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
        centreLo = glm::min(centreLo, b.min + b.max);
        centreHi = glm::max(centreHi, b.min + b.max);
    }
    TreeNode node{lo, hi, first, count};
    if (count <= kBoxesPerLeaf) {
        node.leaf = true;
        tree_[at] = node;
        for (std::uint32_t i = first; i < first + count; ++i) leafOf_[order_[i]] = at;
        return at;
    }
    // Halve along the widest spread of the boxes' centres.
    // Free slots go to the far end, where the colliders that take them later grow their groups.
    const glm::vec3 spread = centreHi - centreLo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const std::uint32_t half = count / 2;
    auto key = [this, axis](std::uint32_t i) {
        const Box& b = boxes_[i];
        return b.collider ? b.min[axis] + b.max[axis] : INFINITY;
    };
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [&key](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    tree_[at] = node;
    BuildTreeNode(first, half);
    const std::uint32_t second = BuildTreeNode(first + half, count - half);
    tree_[at].second = second;
    return at;
}
void PhysicsWorld::RefitTree() const {
    // Children come after their parent, so walking back up the list meets them first.
    for (std::size_t at = tree_.size(); at-- > 0;) {
        TreeNode& n = tree_[at];
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        if (n.leaf) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
                lo = glm::min(lo, boxes_[order_[i]].min);
                hi = glm::max(hi, boxes_[order_[i]].max);
            }
        } else {
            const TreeNode &a = tree_[at + 1], &b = tree_[n.second];
            lo = glm::min(a.min, b.min);
            hi = glm::max(a.max, b.max);
        }
        n.min = lo;
        n.max = hi;
    }
}

void PhysicsWorld::Add(RigidBody& b) {
    if (b.world_ && b.world_ != this) b.world_->Remove(b);
    Enlist(this, bodies_, b, b.world_);
}
void PhysicsWorld::Remove(RigidBody& b) { Dismiss(this, bodies_, b, b.world_); }

namespace {
// The slab test of a ray against boxes grown by `reach`: whether the ray enters one within
// `limit`, and where (negative when it starts inside).
class Slab {
  public:
    Slab(const Ray& unit, float reach, float limit)
        : unit_(unit), inverse_(1.f / unit.direction), reach_(reach), limit_(limit) {
        // Along an axis the ray runs parallel to, the slab test's products turn into NaN at a
        // face the ray grazes; such a ray is tested axis by axis instead: it passes that axis
        // when it starts within the slab.
        parallel_ = !std::isfinite(inverse_.x) || !std::isfinite(inverse_.y) ||
                    !std::isfinite(inverse_.z);
    }
    // Written out here: this is the whole cost of a missed tap.
    bool Enters(glm::vec3 min, glm::vec3 max, float& entry) const {
        if (parallel_) return EntersAxisByAxis(min, max, entry);
        const glm::vec3 grow(reach_);
        const glm::vec3 a = (min - grow - unit_.origin) * inverse_;
        const glm::vec3 b = (max + grow - unit_.origin) * inverse_;
        const glm::vec3 near = glm::min(a, b), far = glm::max(a, b);
        const float t0 = std::max(std::max(near.x, near.y), near.z);
        const float t1 = std::min(std::min(far.x, far.y), far.z);
        entry = t0;
        return !(t0 > t1 || t1 < 0.f || t0 > limit_);
    }

  private:
    bool EntersAxisByAxis(glm::vec3 min, glm::vec3 max, float& entry) const {
        float t0 = -INFINITY, t1 = INFINITY;
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = min[axis] - reach_, hi = max[axis] + reach_, o = unit_.origin[axis];
            if (!std::isfinite(inverse_[axis])) {
                if (o < lo || o > hi) return false;
                continue;
            }
            const float a = (lo - o) * inverse_[axis], b = (hi - o) * inverse_[axis];
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        entry = t0;
        return !(t0 > t1 || t1 < 0.f || t0 > limit_);
    }
    Ray unit_;
    glm::vec3 inverse_;
    float reach_, limit_;
    bool parallel_;
};
}  // namespace

// Lists every box that, grown by `reach`, the ray enters within `limit`, in no particular
// order, with where it enters (negative when the ray starts inside). The box test comes first:
// it is the cheapest way to turn most colliders down, and the tree turns down whole groups of
// them at once.
void PhysicsWorld::CollectEntered(const Ray& unit, float reach, float limit,
                                  std::vector<Entered>& entered) const {
    entered.clear();
    const Slab slab(unit, reach, limit);
    // A group is turned down when no box in it could pass, as is one of free slots alone.
    auto mayEnter = [&](const TreeNode& n) {
        float entry;
        return n.min.x <= n.max.x && slab.Enters(n.min, n.max, entry);
    };
    const std::vector<Box>& boxes = Boxes();
    if (tree_.empty()) return;
    std::uint32_t stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const TreeNode& n = tree_[stack[--depth]];
        if (!mayEnter(n)) continue;
        if (!n.leaf) {
            stack[depth++] = n.second;
            stack[depth++] = static_cast<std::uint32_t>(&n - tree_.data()) + 1;
            continue;
        }
        for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
            const Box& box = boxes[order_[i]];
            if (!box.collider) continue;
            if (float t0; slab.Enters(box.min, box.max, t0))
                entered.push_back({box.collider, box.serial, t0});
        }
    }
}

namespace {
// Lends a world's kept list to one cast at a time; a cast within a cast gets a list of its own.
template <class T>
class ScratchList {
  public:
    ScratchList(std::vector<T>& kept, bool& inUse)
        : inUse_(inUse), lent_(!inUse), list_(lent_ ? kept : own_) {
        inUse_ = true;
    }
    ~ScratchList() {
        if (lent_) inUse_ = false;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& operator*() { return list_; }

  private:
    bool& inUse_;
    bool lent_;
    std::vector<T> own_;
    std::vector<T>& list_;
};

bool Usable(const Collider& c, int layerMask) {
    return (layerMask & LayerBit(c.node().layer())) != 0 && c.isActiveAndEnabled();
}
}  // namespace

// Calls `visit(collider, entry)` for every usable collider whose box, grown by `reach`, the ray
// enters within `limit`, in the colliders' order.
template <class Visit>
void PhysicsWorld::ForEachCandidate(const Ray& unit, float reach, float limit, int layerMask,
                                    Visit&& visit) const {
    ScratchList<Entered> scratch(enteredScratch_, scratchInUse_);
    std::vector<Entered>& entered = *scratch;
    CollectEntered(unit, reach, limit, entered);
    std::sort(entered.begin(), entered.end(),
              [](const Entered& a, const Entered& b) { return a.serial < b.serial; });
    // Visitors only read: the list stays as it is while it is walked.
    for (const Entered& e : entered)
        if (Usable(*e.collider, layerMask)) visit(*e.collider, e.entry);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    std::vector<RaycastHit> hits;
    Ray unit;
    if (!Normalised(ray, unit)) return hits;
    ForEachCandidate(unit, 0.f, maxDistance, layerMask, [&](Collider& c, float) {
        ShapeHit hit;
        if (c.shape().Raycast(c.placement(), unit, maxDistance, hit)) hits.push_back(ToHit(hit, c));
    });
    SortByDistance(hits);
    return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    Ray unit;
    return Normalised(ray, unit) && Nearest(unit, hit, maxDistance, layerMask, nullptr);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           const std::function<bool(const Collider&)>& skip) const {
    Ray unit;
    return Normalised(ray, unit) && Nearest(unit, hit, maxDistance, layerMask, &skip);
}

bool PhysicsWorld::Nearest(const Ray& unit, RaycastHit& hit, float maxDistance, int layerMask,
                           const std::function<bool(const Collider&)>* skip) const {
    ScratchList<Entered> scratch(enteredScratch_, scratchInUse_);
    std::vector<Entered>& candidates = *scratch;
    CollectEntered(unit, 0.f, maxDistance, candidates);
    std::erase_if(candidates, [&](const Entered& e) { return !Usable(*e.collider, layerMask); });
    return NearestAmong(candidates, unit, hit, maxDistance, skip);
}

bool PhysicsWorld::NearestAmong(std::vector<Entered>& candidates, const Ray& unit, RaycastHit& hit,
                                float maxDistance,
                                const std::function<bool(const Collider&)>* skip) const {
    // The boxes the ray enters, nearest entry first: once the best hit is nearer than the next
    // box, no collider further on can beat it, so their shapes are never tested. Of two boxes
    // entered at one distance the collider registered first comes first, as in RaycastAll.
    for (Entered& e : candidates) e.entry = std::isnan(e.entry) ? 0.f : std::max(e.entry, 0.f);
    std::sort(candidates.begin(), candidates.end(), [](const Entered& a, const Entered& b) {
        return a.entry < b.entry || (a.entry == b.entry && a.serial < b.serial);
    });
    float best = maxDistance;
    std::uint64_t bestSerial = 0;
    bool found = false;
    for (const Entered& k : candidates) {
        if (found && k.entry > best) break;
        Collider& c = *k.collider;
        if (skip && (*skip)(c)) continue;
        ShapeHit h;
        if (!c.shape().Raycast(c.placement(), unit, best, h)) continue;
        // Of two colliders at one distance the first registered wins, as in RaycastAll's order.
        if (found && (h.distance > best || (h.distance == best && k.serial > bestSerial))) continue;
        found = true;
        best = h.distance;
        bestSerial = k.serial;
        hit = ToHit(h, c);
    }
    return found;
}

int PhysicsWorld::FirstBlockedLine(std::span<const Line> lines, RaycastHit& hit, int layerMask,
                                   const std::function<bool(const Collider&)>& skip) const {
    if (lines.empty()) return -1;
    // Every line runs within `spread` of the line between the middles of their starts and of
    // their ends, point for point along them: a box that a line enters, that line's box grown by
    // `spread` enters. So one walk down the tree with the middle line, boxes grown, finds every
    // box any of the lines enters; each line then picks its own out of those by the test a cast
    // of its own would make, and meets exactly what that cast would.
    glm::vec3 from(0.f), to(0.f);
    for (const Line& l : lines) {
        from += l.from;
        to += l.to;
    }
    from /= static_cast<float>(lines.size());
    to /= static_cast<float>(lines.size());
    float spread = 0.f, size = glm::length(glm::abs(from) + glm::abs(to));
    for (const Line& l : lines) {
        spread = std::max({spread, glm::length(l.from - from), glm::length(l.to - to)});
        size = std::max({size, glm::length(l.from), glm::length(l.to)});
    }
    // A little to spare for the rounding of the two tests, which run along different lines.
    const float spare = spread * 1e-3f + size * 1e-5f;
    ScratchList<Entered> scratch(enteredScratch_, scratchInUse_);
    std::vector<Entered>& near = *scratch;
    Ray middle;
    if (Normalised({from, to - from}, middle)) {
        CollectEntered(middle, spread + spare, glm::length(to - from) + spare, near);
    } else {
        // The lines' middles meet (lines running opposite ways): the box round them all.
        CollectEntered({from, {0.f, 0.f, 1.f}}, spread + spare, spare, near);
    }
    std::erase_if(near, [&](const Entered& e) { return !Usable(*e.collider, layerMask); });
    ScratchList<Entered> lineScratch(lineScratch_, lineScratchInUse_);
    std::vector<Entered>& candidates = *lineScratch;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Ray unit;
        if (!Normalised({lines[i].from, lines[i].to - lines[i].from}, unit)) continue;
        const float reach = glm::length(lines[i].to - lines[i].from);
        const Slab slab(unit, 0.f, reach);
        candidates.clear();
        for (const Entered& e : near) {
            const Box& box = boxes_[e.collider->slot_];
            if (float entry; slab.Enters(box.min, box.max, entry))
                candidates.push_back({e.collider, e.serial, entry});
        }
        if (NearestAmong(candidates, unit, hit, reach, &skip)) return static_cast<int>(i);
    }
    return -1;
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
    ForEachCandidate(unit, radius, maxDistance, layerMask, [&](Collider& c, float) {
        ShapeHit hit;
        if (c.shape().SphereCast(c.placement(), unit, radius, maxDistance, hit)) hits.push_back(ToHit(hit, c));
    });
    SortByDistance(hits);
    return hits;
}

}  // namespace engine
