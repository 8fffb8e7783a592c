/*
 * Gives the base, topping and ribbon of a tier their scene-dependent setup, mostly in coroutines
 * begun from Start because it needs colliders or sibling parts to be present. The topping and
 * ribbon probe their own collider from outside to place a snap node, which also serves as the
 * number's pivot if none was set. The base waits for the parts lying on it, then moves the number
 * pivots they cover. Both kinds of probe need a current physics world and do nothing without one.
 */
#include "cake/live/tier_parts.h"

#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>

#include "cake/datas.h"
#include "cake/live/cake_layer.h"

using namespace engine;

namespace {
constexpr float kSnapProbeRadius = 0.005f;
constexpr float kSnapProbeReach = 1.2f;

bool TaggedAny(const RaycastHit& hit, std::initializer_list<std::string_view> tags) {
    for (auto t : tags)
        if (hit.tag() == t) return true;
    return false;
}

void HighlightThrough(OutlineObject& self, const std::vector<Ref<OutlineObject>>& pieces,
                      bool value) {
    self.SetHighlighThrough(value);
    for (const auto& p : pieces)
        if (p) p->SetHighlighThrough(value);
}
}  // namespace

// Casts a thin sphere along the ray and puts the node where it meets the given collider, passing
// over hits on other objects. The result is null when there is no physics world or the ray misses,
// so callers must test it.
Node* MakeSnapNode(Collider& collider, glm::vec3 from, glm::vec3 direction) {
    if (!PhysicsWorld::current()) return nullptr;
    for (const RaycastHit& hit : PhysicsWorld::current()->SphereCastAll(
             {from, direction}, kSnapProbeRadius, kUnlimitedDistance, kAllLayers)) {
        if (hit.collider != &collider) continue;
        Node& snap = collider.node().AddChild("Snap");
        // The hit point is in world space, hence SetPosition after parenting and not a local
        // offset.
        snap.transform().SetPosition(hit.point);
        snap.transform().SetLocalScale(1.f);
        return &snap;
    }
    return nullptr;
}

// ---- base ----

void CakeBase::Start() {
    ExtendedColoredObject::Start();
    if (OutlineLook::inColoringGame) StartRoutine(NumbersRoutine());
}

void CakeBase::OnEnable() {
    SetHighlighThrough(true);
    for (const auto& p : children()) {
        if (!p) continue;
        p->SetHighlighThrough(true);
        // Removing before adding keeps a single subscription per piece, even if the handler was
        // already attached.
        p->OnFadeOutline.Remove(this, &CakeBase::OnChildObjColored);
        p->OnFadeOutline.Add(this, &CakeBase::OnChildObjColored);
    }
}

void CakeBase::OnDisable() {
    for (const auto& p : children())
        if (p) p->OnFadeOutline.Remove(this, &CakeBase::OnChildObjColored);
}

// Coloring one piece is enough to end the hint on the whole base.
void CakeBase::OnChildObjColored(OutlineObject*) {
    HideHint();
}

// Moves number pivots that end up hidden under a topping, ribbon or garnish. It reads the tier's
// description first to learn which of these to expect, and ends at once if none can cover a
// number.
Routine CakeBase::NumbersRoutine() {
    CakeLayer* layer = GetComponentInParent<CakeLayer>(true);
    if (!layer || !layer->layerInfo) co_return;
    const auto info = layer->layerInfo;
    const auto toppingDef = info->toppingId != 0 ? Datas::GetToppingById(info->toppingId) : nullptr;
    // A click-through topping is not treated as a cover, so numbers beneath it stay where they
    // are.
    const bool watchTopping = toppingDef && !toppingDef->clickThrough;
    // The definition must exist as well as the id; otherwise the wait below could hang on a ribbon
    // that has nothing to load.
    const bool watchRibbon = info->ribbonId != 0 && Datas::GetRibbonById(info->ribbonId);
    const bool watchGarnitures = !info->garnitureInfos.empty();
    if (!watchTopping && !watchRibbon && !watchGarnitures) co_return;

    // The awaited condition is a named local: GCC 12 destroys a braced temporary inside a
    // co_await expression twice.
    Until arrived{[layer = Ref<CakeLayer>(layer), watchTopping, watchRibbon, info] {
        // The layer is held as a Ref because it may be destroyed during the wait; a null one ends
        // the wait instead of being dereferenced.
        if (!layer) return true;
        if (watchTopping || watchRibbon)
            return (!watchTopping || layer->cakeTopping) && (!watchRibbon || layer->cakeRibbon);
        // Garnishes are waited for by count, and only when neither a topping nor a ribbon is
        // watched.
        return layer->cakeGarnitures.size() >= info->garnitureInfos.size();
    }};
    co_await arrived;
    co_await EndOfFrame();
    if (!PhysicsWorld::current()) co_return;

    for (OutlineObject* piece : node().GetComponentsInChildren<OutlineObject>(false)) {
        if (!piece->numberPivot) continue;
        Node& pivot = *piece->numberPivot;
        for (const glm::vec3& d : dirs) {
            // The probe starts at an offset from the pivot and travels back toward it, so it meets
            // what lies over the pivot on that side.
            const glm::vec3 from = pivot.transform().position() + d;
            bool covered = false;
            for (const RaycastHit& hit :
                 PhysicsWorld::current()->SphereCastAll({from, -d}, kProbeRadius)) {
                if ((watchTopping && TaggedAny(hit, {"Topping", "ToppingPart"})) ||
                    (watchRibbon && TaggedAny(hit, {"RibbonBow", "RibbonStrip", "RibbonPart"})) ||
                    (watchGarnitures && TaggedAny(hit, {"Garniture", "GarniturePart"}))) {
                    covered = true;
                    break;
                }
            }
            if (!covered) continue;
            Collider* own = piece->GetComponent<Collider>();
            if (own) {
                glm::vec3 p = pivot.transform().position();
                // Only the height changes: a pivot at (0.4, 1.0, 0) on a piece whose collider is
                // centred at y 0.6 moves to (0.4, 0.6, 0).
                p.y = own->bounds().center.y;
                pivot.transform().SetPosition(p);
            }
            // One covered direction settles it, so a pivot is moved at most once.
            break;
        }
    }
}

// ---- topping ----

int CakeTopping::GetPartsCount() const {
    // A topping without separate pieces still counts as one part to color.
    return std::max<int>(1, static_cast<int>(children().size()));
}

void CakeTopping::RemapRefs(const RefRemap& remap) {
    ExtendedColoredObject::RemapRefs(remap);
    snap.Remap(remap);
}

void CakeTopping::Start() {
    ExtendedColoredObject::Start();
    HighlightThrough(*this, children(), highlightHint);
    // A snap node that is already set is kept, and no probe runs.
    if (!snap) StartRoutine(MakeSnap());
}

Routine CakeTopping::MakeSnap() {
    co_await EndOfFrame();
    Collider* collider = GetComponent<Collider>();
    if (!collider) co_return;
    const Bounds b = collider->bounds();
    // The ray starts beyond the wider horizontal extent so that it enters from outside: extents of
    // 0.5 and 0.3 give 0.6.
    const float r = kSnapProbeReach * std::max(b.extents.x, b.extents.z);
    if (Node* made = MakeSnapNode(*collider, b.center + glm::vec3(r, 0, 0), {-1, 0, 0})) {
        snap = made;
        if (!numberPivot) numberPivot = made;
    }
}

// ---- ribbon ----

void CakeRibbon::RemapRefs(const RefRemap& remap) {
    ExtendedColoredObject::RemapRefs(remap);
    scaleNode.Remap(remap);
    rotateNode.Remap(remap);
    snap.Remap(remap);
}

void CakeRibbon::Awake() {
    ExtendedColoredObject::Awake();
    // Unset nodes fall back to the hierarchy: the first child scales and its own first child
    // rotates. The second lookup depends on the first, so their order matters.
    if (!scaleNode && node().childCount() > 0) scaleNode = &node().child(0);
    if (!rotateNode && scaleNode && scaleNode->childCount() > 0) rotateNode = &scaleNode->child(0);
}

void CakeRibbon::RefreshScaleAndRotation() {
    if (scaleNode) {
        // A ribbon that ignores thickness keeps scale 1 whatever the cake's diameter.
        scaleNode->transform().SetLocalScale(ignoreThickness ? 1.f : diameterCake);
        scaleNode->transform().SetLocalPosition({0, heightOffset, 0});
    }
    if (rotateNode) rotateNode->transform().SetLocalEulerAngles({0, rotationAngle, 0});
}

void CakeRibbon::Start() {
    ExtendedColoredObject::Start();
    HighlightThrough(*this, children(), highlightHint);
    if (!snap && scaleNode) StartRoutine(MakeSnap());
}

Routine CakeRibbon::MakeSnap() {
    co_await EndOfFrame();
    // Checked again because the node may have gone while the routine waited for the frame's end.
    if (!scaleNode) co_return;
    Collider* collider = scaleNode->GetComponent<Collider>();
    if (!collider) collider = scaleNode->GetComponentInChildren<Collider>();
    if (!collider) co_return;
    const Bounds b = collider->bounds();
    const float r = kSnapProbeReach * std::max(b.extents.x, b.extents.z);
    // Unlike the topping, which is probed from +x, the ribbon is probed from -z toward +z.
    if (Node* made = MakeSnapNode(*collider, b.center + glm::vec3(0, 0, -r), {0, 0, 1})) {
        snap = made;
        if (!numberPivot) numberPivot = made;
    }
}
