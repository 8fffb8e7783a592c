#pragma once
// PhysicsWorld: the scene's colliders as ray and sphere casts see them, and
// the simple rigid bodies that move in the fixed step. The engine owns one;
// colliders and bodies register with it while enabled. Queries read every
// collider's placement as it is at the moment of the query, so transforms set
// earlier in the same frame count.
//
// It is not a general dynamics engine: bodies fall and fly with their
// velocity, stop at the first collider they touch and report the contact.
//
// Layers are a node's 0..31 layer; a query takes a bit mask of them. The
// default mask leaves out the "Ignore Raycast" layer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"

namespace engine {

class RigidBody;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

inline constexpr int LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }

// One collider met by a cast. Hits live as long as the frame: the collider
// pointer is not a handle.
struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;
    Collider* collider = nullptr;

    Node& node() const { return collider->node(); }
    Transform& transform() const { return collider->node().transform(); }
    const std::string& tag() const { return collider->node().tag(); }
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world that colliders made now register with: the last one created and still alive.
    static PhysicsWorld* current();

    // Nearest hit. The ray's direction need not be of unit length.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimitedDistance,
                 int layerMask = kDefaultRaycastLayers) const;
    // Nearest hit on a collider that `skip` does not turn down: what RaycastAll would list first
    // once the skipped colliders are struck out, at the cost of testing only the colliders whose
    // boxes the ray enters before that hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 const std::function<bool(const Collider&)>& skip) const;
    // A line from one point to another.
    struct Line {
        glm::vec3 from, to;
    };
    // Of `lines`, the first on which a collider that `skip` does not turn down stands: its index,
    // with the hit that Raycast from its start towards its end, as far as its end, would find; -1
    // when every line is clear (a line of no length is). The tree is walked once for all of them,
    // which saves most for lines that run close together, as the sight lines from the points of
    // one small thing to the eye do.
    int FirstBlockedLine(std::span<const Line> lines, RaycastHit& hit, int layerMask,
                         const std::function<bool(const Collider&)>& skip) const;
    // One hit per collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                       int layerMask = kDefaultRaycastLayers) const;
    // The nearest hits, as many as fit; returns how many were written.
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = kUnlimitedDistance,
                        int layerMask = kDefaultRaycastLayers) const;
    // A ball of `radius` moved along the ray: one hit per collider, nearest
    // first; colliders it overlaps at the start are hit at distance 0.
    std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kUnlimitedDistance,
                                          int layerMask = kDefaultRaycastLayers) const;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 g) { gravity_ = g; }

    // Fixed-step hook: moves the rigid bodies by `seconds` of game time.
    void Step(float seconds);

    std::size_t colliderCount() const { return liveColliders_; }
    // Grows whenever a collider is added, taken away, reshaped or moved: a cast repeated under
    // the same version, with the same ray, layers and skipped colliders, meets what it met before.
    std::uint64_t version() const;

private:
    friend class Collider;
    friend class RigidBody;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(RigidBody& b);
    void Remove(RigidBody& b);
    // A box the ray enters: its collider, the collider's place in the registration order and
    // where the ray enters it.
    struct Entered {
        Collider* collider;
        std::uint64_t serial;
        float entry;
    };
    void CollectEntered(const Ray& unit, float reach, float limit,
                        std::vector<Entered>& entered) const;
    template <class Visit>
    void ForEachCandidate(const Ray& unit, float reach, float limit, int layerMask,
                          Visit&& visit) const;
    void MoveBody(RigidBody& body, float seconds);
    bool Nearest(const Ray& unit, RaycastHit& hit, float maxDistance, int layerMask,
                 const std::function<bool(const Collider&)>* skip) const;
    // The nearest hit among `candidates`, the usable colliders whose boxes the ray enters.
    bool NearestAmong(std::vector<Entered>& candidates, const Ray& unit, RaycastHit& hit,
                      float maxDistance, const std::function<bool(const Collider&)>* skip) const;

    // The colliders' world boxes, one for each slot, kept while nothing moved: a frame's many
    // casts then test boxes, not placements. A free slot's box is empty and has no collider.
    struct Box {
        glm::vec3 min, max;
        Collider* collider;
        std::uint64_t placed;  // the collider's placement version the box was made from
        std::uint64_t serial;  // when the collider registered: casts list colliders in this order
    };
    const std::vector<Box>& Boxes() const;
    // A tree over the boxes, made with them, so that a cast walks down to the boxes along its
    // way instead of testing every one. A node holds the boxes `order_[first, first + count)`;
    // an inner node's children are the next node and `second`.
    struct TreeNode {
        glm::vec3 min, max;
        std::uint32_t first, count;
        std::uint32_t second = 0;
        bool leaf = false;
    };
    void BuildTree() const;
    std::uint32_t BuildTreeNode(std::uint32_t first, std::uint32_t count) const;
    // The groups' boxes made round where their colliders now stand, the grouping kept.
    void RefitTree() const;

    // Colliders keep their slot while they come and go (a label shown and hidden again), so that
    // the tree keeps its shape: a slot given up is empty and taken again by the next collider, its
    // owner first. `serials_` numbers the registrations, which is the order casts keep.
    std::uint32_t TakeSlot(Collider& c);
    void CompactSlots();
    void NoteComing(std::uint32_t slot);
    // The boxes of the slots in `comings_` alone, when nothing else changed; false when they
    // must all be worked out again.
    bool UpdateComings() const;
    static Box MakeBox(const Collider& c, std::uint64_t serial);
    std::vector<Collider*> colliders_;
    std::vector<const Collider*> lastOwners_;  // who last held each slot
    std::vector<std::uint64_t> serials_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<bool> slotListed_;  // the slot is on `freeSlots_` (perhaps taken since)
    std::size_t liveColliders_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t slotChanges_ = 0;  // grows whenever a collider comes or goes
    static constexpr std::size_t kMaxComings = 64;
    mutable std::vector<std::uint32_t> comings_;  // the slots changed since the boxes were made
    // Slots that a collider took over from another since the tree was built: their boxes may
    // stand anywhere in it, so past a share of them the tree is built anew.
    mutable std::size_t slotsReassigned_ = 0;
    mutable std::vector<Box> boxes_;
    mutable std::vector<TreeNode> tree_;
    mutable std::vector<std::uint32_t> order_;
    mutable std::vector<std::uint32_t> leafOf_;  // each slot's leaf in the tree
    mutable bool boxesStale_ = true;
    mutable std::uint64_t boxesTransforms_ = 0, boxesShapes_ = 0, boxesSlots_ = 0;
    mutable std::uint64_t version_ = 0;
    // The lists a cast gathers its boxes in, kept from one cast to the next; a cast made while
    // another is under way (from a caller's skip test) gathers in lists of its own.
    mutable std::vector<Entered> enteredScratch_;
    mutable bool scratchInUse_ = false;
    // The boxes one line of FirstBlockedLine enters, picked out of those all its lines may enter.
    mutable std::vector<Entered> lineScratch_;
    mutable bool lineScratchInUse_ = false;
    std::vector<RigidBody*> bodies_;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    PhysicsWorld* previous_ = nullptr;
};

// The running engine's physics world; throws when there is none.
PhysicsWorld& Physics();

}  // namespace engine
