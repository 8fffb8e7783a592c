/*
 * Turns pointer drags into changes of the selected tiers, and deletes tiers. LayerDragControl runs
 * a drag: button down collects the tiers and has Capture note their stored values, each drag event
 * has Apply change the live transforms, and button up has Commit compare the two and register one
 * undo step if a tier changed. The lists these calls share run in the order of dragged_. The
 * delete button works apart from this: it removes tiers at once, renumbers what refers to them by
 * index and registers snapshots of the whole cake.
 */
#include "designer/controls/layer_controls.h"

#include <engine/core/node.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/layer_context_menu.h"
#include "designer/history/history_extensions.h"

void LayerDragControl::OnButtonDown() {
    if (!layer) return;
    isDown = true;
    drag::SetMenuVisible(contextMenu.get(), false);
    drag::ShowIcon(IconName());
    touchPos = drag::PointerPosition();
    dragged_.clear();
    if (layers) {
        // Capture reads layerInfo without a check, so listed tiers that have none stay out of the
        // drag.
        for (auto& l : *layers)
            if (l && l->layerInfo) dragged_.push_back(l);
    } else {
        dragged_.push_back(layer);
    }
    for (CakeLayer* l : Live()) l->SetEnabled(false);
    Capture(Live());
}

void LayerDragControl::OnDrag() {
    if (!isDown) return;
    const glm::vec3 pointer = drag::PointerPosition();
    // The angles run from the last accepted point, so after a refusal the next call covers the
    // refused movement too.
    if (Apply(Live(), drag::Between(touchPos, pointer))) touchPos = pointer;
}

void LayerDragControl::OnButtonUp() {
    if (!isDown) return;
    isDown = false;
    drag::SetMenuVisible(contextMenu.get(), true);
    drag::HideIcon(IconName());
    std::vector<CakeLayer*> entries;
    std::vector<bool> alive;
    // A tier can vanish during the drag, while the captured values still count it. With three
    // tiers dragged and the second gone, alive is true, false, true and entries holds two; Commit
    // uses the flags to drop the second start value, so that prev[i] belongs to entries[i].
    for (auto& l : dragged_) {
        alive.push_back(static_cast<bool>(l));
        if (l) entries.push_back(l.get());
    }
    for (CakeLayer* l : entries) l->SetEnabled(true);
    Commit(entries, alive);
    dragged_.clear();
}

std::vector<CakeLayer*> LayerDragControl::Live() const {
    std::vector<CakeLayer*> live;
    for (auto& l : dragged_)
        if (l) live.push_back(l.get());
    return live;
}

CakeEditHistory* LayerDragControl::History() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->history.get() : nullptr;
}

// Move.

void LayerMoveControls::Capture(const std::vector<CakeLayer*>& entries) {
    startOffsets.clear();
    for (CakeLayer* l : entries) startOffsets.push_back(l->layerInfo->offset);
}

bool LayerMoveControls::Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) {
    const float dX = drag::kGain * angles.h;
    const float dY = drag::kGain * angles.v;
    // A horizontal move spends both pointer angles on the ground plane, x and z; a vertical one
    // uses the up-down angle alone, for height.
    const glm::vec3 delta = moveType == MoveType::Horizontal
                                ? glm::vec3(-drag::kMovePerDegree * dX, 0.f, drag::kMovePerDegree * dY)
                                : glm::vec3(0.f, drag::kMovePerDegree * dY, 0.f);
    for (CakeLayer* l : entries) l->transform().SetPosition(l->transform().position() + delta);
    return true;
}

// Each tier adds to next, moved or not, so that prev and next stay in step with entries; one moved
// tier is enough to register them all.
void LayerMoveControls::Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) {
    const auto prev = Alive(startOffsets, alive);
    std::vector<glm::vec3> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeLayer& l = *entries[i];
        const glm::vec3 p = l.transform().localPosition();
        // The stored offset is relative to the tier's stacked height: a local y of 5.5 with
        // verticalPosition 5 is stored as 0.5.
        const glm::vec3 offset{p.x, p.y - l.verticalPosition, p.z};
        next.push_back(offset);
        if (offset != prev[i]) {
            l.layerInfo->offset = offset;
            changed = true;
        }
    }
    if (changed && History()) HistoryExtensions::RegisterMultipleLayersMoving(*History(), entries, prev, next);
}

// Turn and tilt.

void LayerRotateControls::Capture(const std::vector<CakeLayer*>& entries) {
    startRotations.clear();
    // Laid out like the transform's Euler angles, turn in y and tilt in z, so that Commit can
    // compare them directly. No x angle is read from the description, hence the 0.
    for (CakeLayer* l : entries) startRotations.push_back({0.f, l->layerInfo->rotation, l->layerInfo->tilt});
}

bool LayerRotateControls::Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) {
    const drag::Amounts a = drag::Rotation(angles, drag::LeftCtrl());
    // The context menu clears the primary tier when it is deleted or rebuilt; the rest of the
    // selection then stops turning.
    if (!layer) return a.follow;
    for (CakeLayer* l : entries) {
        glm::vec3 e = l->transform().localEulerAngles();
        if (rotateType == RotateType::Turn)
            e.y += a.h;
        else
            e.z += a.v;
        l->transform().SetLocalEulerAngles(e);
    }
    return a.follow;
}

void LayerRotateControls::Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) {
    const auto prev = Alive(startRotations, alive);
    std::vector<glm::vec3> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeLayer& l = *entries[i];
        const glm::vec3 e = l.transform().localEulerAngles();
        // layerAngle is part of the live turn but not of the stored one: a local y of 75 with
        // layerAngle 30 is stored as 45.
        const glm::vec3 value{e.x, e.y - l.layerAngle, e.z};
        next.push_back(value);
        if (value != prev[i]) {
            l.layerInfo->rotation = value.y;
            l.layerInfo->tilt = value.z;
            changed = true;
        }
    }
    if (changed && History()) HistoryExtensions::RegisterMultipleLayersRotating(*History(), entries, prev, next);
}

// Scale.

void LayerScaleControls::Capture(const std::vector<CakeLayer*>& entries) {
    startScales.clear();
    for (CakeLayer* l : entries) startScales.push_back(l->layerInfo->scale);
}

bool LayerScaleControls::Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) {
    const float dS = drag::kScalePerDegree * drag::kGain * angles.v;
    CakeModel* cake = nullptr;
    for (CakeLayer* l : entries) {
        // A scale of 0.03 with dS -0.05 would give -0.02 and is held at 0.01. The reference point
        // moves on even so, and dragging back up enlarges the tier at once.
        const float next = std::max(kSmallestScale, l->transform().localScale().x + dS);
        l->transform().SetLocalScale(next);
        l->UpdateScaleParams();
        if (!cake) cake = l->parentCake.get();
    }
    // Re-stacks once, after the loop, when all the dragged tiers have their new scale.
    if (cake) cake->RefresLayerPositions();
    return true;
}

void LayerScaleControls::Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) {
    const auto prev = Alive(startScales, alive);
    std::vector<float> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeLayer& l = *entries[i];
        const float s = l.transform().localScale().x;
        next.push_back(s);
        // A change from 1 to 1.0005 is ignored, one from 1 to 1.002 counts.
        if (std::abs(s - prev[i]) > kScaleTolerance) {
            l.UpdateScaleParams();
            changed = true;
        }
    }
    if (changed && History()) HistoryExtensions::RegisterMultipleLayersScaling(*History(), entries, prev, next);
}

// Delete.

namespace {
// The new index of each old tier index; a deleted tier's parts go to the nearest tier below it
// that stays (higher indices are lower tiers), else the nearest above.
int Renumbered(int old, const std::map<int, int>& kept) {
    // With tiers 1 and 2 of 0 to 3 deleted and the rest closing up, kept is {0: 0, 3: 1}: old 1 is
    // not in it, the next kept key is 3, so it becomes 1. With only tier 3 deleted, old 3 has no
    // key after it and takes the new index of tier 2. Negative indices pass through unchanged.
    if (old < 0 || kept.empty()) return old;
    if (auto it = kept.find(old); it != kept.end()) return it->second;
    if (auto below = kept.upper_bound(old); below != kept.end()) return below->second;
    return std::prev(kept.end())->second;
}
}  // namespace

void LayerDeleteButton::OnClick() {
    if (!drag::LeftAlt()) return;
    CakeEditorBase* controller = CakeEditorBase::instanse();
    CakeModel* cake = controller ? controller->cakeModel.get() : nullptr;
    if (!cake || !cake->cakeInfo) return;
    std::vector<engine::Ref<CakeLayer>> doomed;
    if (layers)
        doomed = *layers;
    else if (layer)
        doomed.push_back(layer);
    std::erase_if(doomed, [](const auto& l) { return !l; });
    if (doomed.empty()) return;
    // At least one tier has to stay: of three tiers, two may go, but a selection of all three is
    // refused.
    if (cake->LayersCount() < 2 || static_cast<int>(doomed.size()) >= cake->LayersCount()) {
        WindowsManager::ShowMessage(kRefusal, WindowsManager::WindowLayer::Dialog, false);
        return;
    }
    // Both this snapshot and the survivors' old indices must be taken before the first removal,
    // which changes the cake and may shift the indices.
    auto prev = cake->cakeInfo->Clone();
    std::vector<std::pair<engine::Ref<CakeLayer>, int>> survivors;
    for (auto& l : cake->cakeLayers)
        if (l && std::find(doomed.begin(), doomed.end(), l) == doomed.end()) survivors.emplace_back(l, l->layerIndex);
    for (auto& l : doomed)
        if (l) cake->RemoveLayer(*l);
    cake->ForceUpdateLayers();

    std::map<int, int> kept;
    for (auto& [l, old] : survivors) {
        if (!l) continue;
        kept[old] = l->layerIndex;
        // These parts carry their own copy of the tier index, which has to follow the tier.
        if (l->cakeTopping) l->cakeTopping->layerIndex = l->layerIndex;
        if (l->cakeRibbon) l->cakeRibbon->layerIndex = l->layerIndex;
        if (l->cakeBase) l->cakeBase->layerIndex = l->layerIndex;
    }
    for (auto& d : cake->cakeInfo->decorInfos)
        if (d) d->relatedLayer = Renumbered(d->relatedLayer, kept);

    // The second snapshot comes after the renumbering, so that it holds the corrected indices.
    if (controller->history) HistoryExtensions::RegisterFullCakeChange(*controller->history, prev, cake->cakeInfo->Clone());
    LayerContextMenu::HideMenu();
}
