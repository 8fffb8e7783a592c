/*
 * Ties a garnish to its GarnitureInfo. Awake finds the pivot and snap nodes and remembers where
 * the snap began, Start poses the pivot from the entry and places the snap, and color events then
 * update the entry before ColorChangeEvent is raised. Methods that use the entry do nothing
 * without one. UpdateSnapPosition can be called again whenever the snap override changes.
 */
#include "cake/live/cake_garniture.h"

#include <engine/core/node.h>
#include <engine/physics/collider.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "cake/live/part_loader.h"

using namespace engine;

void CakeGarniture::RemapRefs(const RefRemap& remap) {
    ExtendedColoredObject::RemapRefs(remap);
    pivot.Remap(remap);
    snap.Remap(remap);
}

void CakeGarniture::Awake() {
    ExtendedColoredObject::Awake();
    if (!pivot && node().childCount() > 0) pivot = &node().child(0);
    // The snap is looked up inside the pivot, so the pivot must be found first. A reference
    // already set is kept.
    if (!snap && pivot && pivot->childCount() > 0) snap = &pivot->child(pivot->childCount() - 1);
    // Saved before any override moves the snap; UpdateSnapPosition measures from this point.
    if (snap) initSnapPos = snap->transform().localPosition();
}

void CakeGarniture::OnEnable() {
    highlightHint = true;
    SetHighlighThrough(highlightHint);
    for (const auto& c : children())
        if (c) c->SetHighlighThrough(highlightHint);
}

void CakeGarniture::Start() {
    onColorChange.Add(this, &CakeGarniture::OnColorChanged);
    onAllColorsRemove.Add(this, &CakeGarniture::OnAllColorsRemove);
    onEmissionColorChange.Add(this, &CakeGarniture::OnEmissionColorChanged);
    onAllEmissionColorsRemove.Add(this, &CakeGarniture::OnEmissionColorsRemove);
    ExtendedColoredObject::Start();
    if (pivot && garnitureInfo) {
        pivot->transform().SetLocalEulerAngles({0, garnitureInfo->angle, 0});
        pivot->transform().SetLocalPosition({0, garnitureInfo->height, 0});
        // Taken before the entry's scale is applied, so it holds the template's scale. An entry
        // scale of zero on all axes means no override, which avoids shrinking the model to
        // nothing.
        originalScale = pivot->transform().localScale();
        if (garnitureInfo->scale != glm::vec3(0.f))
            pivot->transform().SetLocalScale(garnitureInfo->scale);
    }
    numberPivot = snap;
    UpdateSnapPosition();
    isStarted = true;
}

void CakeGarniture::OnDestroy() {
    ExtendedColoredObject::OnDestroy();
    garnitureInfo = nullptr;
}

void CakeGarniture::UpdateSnapPosition() {
    if (!snap || !garnitureInfo) return;
    const glm::vec3 p = initSnapPos;
    // The angle runs from +z towards +x, hence atan2(x, z), with sine for x and cosine for z
    // below. From (0, 1, 2), an angle offset of 90 and a height offset of 0.5, the angle goes from
    // 0 to 90 degrees at distance 2, giving (2, 1.5, 0). Starting from initSnapPos keeps repeated
    // calls from adding up.
    const float a =
        glm::radians(glm::degrees(std::atan2(p.x, p.z)) + garnitureInfo->snapOverride.angleOffset);
    const float d = std::sqrt(p.x * p.x + p.z * p.z);
    snap->transform().SetLocalPosition(
        {d * std::sin(a), p.y + garnitureInfo->snapOverride.heightOffset, d * std::cos(a)});
}

const std::vector<Collider*>& CakeGarniture::Colliders() {
    if (!collidersFound_ && pivot) {
        // Colliders tagged Number are left out, so switching the garnish's touch handling does not
        // switch its label's.
        for (Collider* c : pivot->GetComponentsInChildren<Collider>(false))
            if (!c->node().CompareTag("Number")) collidersCached_.push_back(c);
        // Set only when a pivot was there to search; until then each call tries again.
        collidersFound_ = true;
    }
    return collidersCached_;
}

void CakeGarniture::ApplyColors() {
    if (garnitureInfo)
        part_loader::ApplyColors(this, garnitureInfo->colors, garnitureInfo->emissionColors);
}

void CakeGarniture::ChekPartsCount() {
    // Fits the colorized and hinted flags in the entry to the model's part count.
    if (garnitureInfo)
        part_loader::SizeFlags(garnitureInfo->isPartsColorized, garnitureInfo->isPartsHinted,
                               static_cast<std::size_t>(GetPartsCount()));
}

void CakeGarniture::SilhoutteModeTurnColliders(bool enable) {
    // Applies only to click-through garnishes in the coloring game: starting to color or losing
    // the selection turns the colliders off, and being selected turns them on.
    if (!OutlineLook::inColoringGame || !clickThrough) return;
    for (Collider* c : Colliders())
        if (c) c->SetEnabled(enable);
}

void CakeGarniture::OnColorChanged(int r, int m, Color c) {
    if (!garnitureInfo) return;
    part_loader::RecordColor(garnitureInfo->colors, r, m, c);
    ColorChangeEvent.Invoke(this);
}

void CakeGarniture::OnEmissionColorChanged(int r, int m, Color c) {
    if (!garnitureInfo) return;
    part_loader::RecordColor(garnitureInfo->emissionColors, r, m, c);
    ColorChangeEvent.Invoke(this);
}

void CakeGarniture::OnAllColorsRemove() {
    if (!garnitureInfo) return;
    garnitureInfo->colors.clear();
    ColorChangeEvent.Invoke(this);
}

void CakeGarniture::OnEmissionColorsRemove() {
    if (!garnitureInfo) return;
    // Emission colors are a separate list, so the plain colors stay.
    garnitureInfo->emissionColors.clear();
    ColorChangeEvent.Invoke(this);
}
