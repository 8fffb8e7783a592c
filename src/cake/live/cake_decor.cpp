/*
 * Binds a decoration to its DecorInfo in both directions. Start poses the pivot from the entry,
 * and afterwards color events and moves are written back into it, with ColorChangeEvent telling
 * listeners about color edits. Most of the work is skipped while no entry is bound. Start needs
 * the pivot that Awake finds, and the selection hooks switch the pivot's colliders.
 */
#include "cake/live/cake_decor.h"

#include <engine/core/node.h>
#include <engine/physics/collider.h>

#include <algorithm>

#include "cake/live/part_loader.h"

using namespace engine;

void CakeDecor::RemapRefs(const RefRemap& remap) {
    ExtendedColoredObject::RemapRefs(remap);
    pivot.Remap(remap);
    heightEnd.Remap(remap);
}

void CakeDecor::Awake() {
    ExtendedColoredObject::Awake();
    // A fresh decoration (or a copy of a placed one) starts unplaced; cleared here rather than on
    // the first frame, so that a decoration snapped into its marker before that frame stays placed.
    isPlaced = false;
    if (!pivot && node().childCount() > 0) pivot = &node().child(0);
}

void CakeDecor::Start() {
    onColorChange.Add(this, &CakeDecor::OnColorChanged);
    onAllColorsRemove.Add(this, &CakeDecor::OnAllColorsRemove);
    onEmissionColorChange.Add(this, &CakeDecor::OnEmissionColorChanged);
    onAllEmissionColorsRemove.Add(this, &CakeDecor::OnEmissionColorsRemove);
    ExtendedColoredObject::Start();
    // Read before the entry moves the pivot below, so it keeps the position the template gave it.
    if (pivot) pivotOrigin = pivot->transform().localPosition();
    // The marker hangs under the decoration itself, not the pivot, so the pivot's turn and scale
    // do not affect it.
    if (!heightEnd) {
        Node& end = node().AddChild("End");
        end.transform().SetLocalPosition({0, kHeightEnd, 0});
        heightEnd = &end;
    }
    if (pivot && decorInfo) {
        pivot->transform().SetLocalEulerAngles(decorInfo->pivot);
        pivot->transform().SetLocalScale(decorInfo->scale);
        // A zero distance keeps the template's position. Any other value replaces all three axes:
        // a pivot at (0.1, 0, 0.2) with distance 0.3 ends at (0, 0.3, 0).
        if (decorInfo->distance != 0.f)
            pivot->transform().SetLocalPosition({0, decorInfo->distance, 0});
    }
    SetHighlighThrough(true);
    for (const auto& c : children())
        if (c) c->SetHighlighThrough(true);
}

void CakeDecor::OnDestroy() {
    ExtendedColoredObject::OnDestroy();
    // Gives up this object's share of the entry; the color handlers return early from then on.
    decorInfo = nullptr;
}

const std::vector<Collider*>& CakeDecor::Colliders() {
    // The search counts as done only once a pivot exists, so an early call returns an empty list
    // and a later one tries again. Colliders added after a successful search are not picked up.
    if (!collidersFound_ && pivot) {
        collidersCached_ = pivot->GetComponentsInChildren<Collider>(false);
        collidersFound_ = true;
    }
    return collidersCached_;
}

void CakeDecor::ApplyColors() {
    if (decorInfo) part_loader::ApplyColors(this, decorInfo->colors, decorInfo->emissionColors);
}

void CakeDecor::CheckPartsCount() {
    if (decorInfo)
        part_loader::SizeFlags(decorInfo->isPartsColorized, decorInfo->isPartsHinted,
                               static_cast<std::size_t>(GetPartsCount()));
}

void CakeDecor::SilhoutteModeTurnColliders(bool enable) {
    // Outside the coloring game, or without clickThrough, the colliders keep their state.
    if (!OutlineLook::inColoringGame || !clickThrough) return;
    for (Collider* c : Colliders())
        if (c) c->SetEnabled(enable);
}

void CakeDecor::UpdatePositionAndRotation(glm::vec3 pos, glm::vec3) {
    transform().SetPosition(pos);
    // The entry stores the position relative to the parent, so it is read back after the world
    // move. Under an unrotated, unscaled parent at (1, 0, 0), the point (1.5, 0, 0) is stored as
    // (0.5, 0, 0).
    if (decorInfo) decorInfo->pos = transform().localPosition();
}

void CakeDecor::OnColorChanged(int r, int m, Color c) {
    if (!decorInfo) return;
    // Recorded before the event, so listeners already find the new color in the entry.
    part_loader::RecordColor(decorInfo->colors, r, m, c);
    ColorChangeEvent.Invoke(this);
}

void CakeDecor::OnEmissionColorChanged(int r, int m, Color c) {
    if (!decorInfo) return;
    part_loader::RecordColor(decorInfo->emissionColors, r, m, c);
    ColorChangeEvent.Invoke(this);
}

void CakeDecor::OnAllColorsRemove() {
    if (!decorInfo) return;
    // Only the plain colors go; emission colors have their own event and handler.
    decorInfo->colors.clear();
    ColorChangeEvent.Invoke(this);
}

void CakeDecor::OnEmissionColorsRemove() {
    if (!decorInfo) return;
    decorInfo->emissionColors.clear();
    ColorChangeEvent.Invoke(this);
}
