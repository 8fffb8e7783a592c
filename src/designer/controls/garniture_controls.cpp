/*
 * Computes how far a garnish may slide on its tier and carries out the height, turn and mirror
 * controls. For the first two, a press fixes the set of dragged garnishes and captures their start
 * values, each drag event applies an increment to the live pivots, and the release writes changed
 * values into the records and registers one undo step. The shared base runs this sequence and
 * leaves Capture, Apply and Commit to the derived controls. Mirroring happens in one click,
 * without a drag.
 */
#include "designer/controls/garniture_controls.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include <algorithm>

#include "app/windows/windows_manager.h"
#include "cake/datas.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/template_data.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/decor_mirror_controls.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/history/history_extensions.h"

// garnitureInfo must be set, as it is read without a check. An item missing from Datas starts from
// the range 0 to 0, which the current height can still raise.
Tortavia::Range2 GarnitureHeightRange(const CakeGarniture& garniture) {
    const GarnitureInfo& info = *garniture.garnitureInfo;
    float b = 0.f, c = 0.f;
    if (auto def = Datas::GetGarnitureById(info.id)) {
        b = def->heightOffset.min;
        c = def->heightOffset.max;
        const CakeLayer* tier = garniture.GetComponentInParent<CakeLayer>(true);
        if (tier && tier->layerInfo && def->shape != tier->layerInfo->shape) {
            auto tierShape = Datas::GetShapeById(tier->layerInfo->shape);
            auto ownShape = Datas::GetShapeById(def->shape);
            const float diff = (tierShape ? tierShape->height : 0.f) - (ownShape ? ownShape->height : 0.f);
            // A taller tier gives more room. With an item range of 0 to 0.1 and shapes 0.3 against
            // 0.2 high, diff is 0.1: without fitToShape the maximum rises to 0.2, with it the
            // minimum falls to -0.1. A fitted item whose minimum equals its maximum is not
            // adapted.
            if (!def->fitToShape)
                c = std::max(b, c + diff);
            else if (b != c)
                b = std::min(c, b - diff);
        }
    }
    c = std::max(c, info.height);
    return {std::min(b, 0.f), std::max({c, b, 0.f})};
}

bool IsSquareGarniture(const CakeGarniture& garniture) {
    if (!garniture.garnitureInfo) return false;
    auto def = Datas::GetGarnitureById(garniture.garnitureInfo->id);
    return def && (def->shape == "Square" || def->shape == "SquareShort");
}

// The shared drag.

void GarnitureDragControl::OnButtonDown() {
    if (!cakeGarniture || !cakeGarniture->pivot) return;
    isDown = true;
    drag::SetMenuVisible(contextMenu.get(), false);
    drag::ShowIcon(IconName());
    touchPos = drag::PointerPosition();
    dragged_.clear();
    // The drag holds its own references, so a change to the selection list does not alter which
    // garnishes move. Listed entries without a record are left out because Capture and Commit use
    // it.
    if (cakeGarnitures) {
        for (auto& g : *cakeGarnitures)
            if (g && g->garnitureInfo) dragged_.push_back(g);
    } else {
        dragged_.push_back(cakeGarniture);
    }
    Capture(Live());
}

void GarnitureDragControl::OnDrag() {
    if (!isDown) return;
    const glm::vec3 pointer = drag::PointerPosition();
    const drag::Angles angles = drag::Between(touchPos, pointer);
    // Moving the reference point on each event makes the angles increments since the last one,
    // which Apply adds to the current pose.
    touchPos = pointer;
    Apply(Live(), angles);
}

void GarnitureDragControl::OnButtonUp() {
    if (!isDown) return;
    isDown = false;
    drag::SetMenuVisible(contextMenu.get(), true);
    drag::HideIcon(IconName());
    std::vector<CakeGarniture*> entries;
    std::vector<bool> alive;
    // alive keeps one flag per dragged garnish while entries holds the survivors, so KeepAlive can
    // line the start values up with entries. If the second of three is gone, the flags 1, 0, 1
    // reduce the start values a, b, c to a, c.
    for (auto& g : dragged_) {
        alive.push_back(static_cast<bool>(g));
        if (g) entries.push_back(g.get());
    }
    Commit(entries, alive);
    dragged_.clear();
}

std::vector<CakeGarniture*> GarnitureDragControl::Live() const {
    std::vector<CakeGarniture*> live;
    for (auto& g : dragged_)
        if (g) live.push_back(g.get());
    return live;
}

CakeEditHistory* GarnitureDragControl::History() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->history.get() : nullptr;
}

// Height.

void GarnitureShiftControls::SetAngle(float radians) {
    // The menu sends the angle repeatedly while it follows the garnish, so an unchanged one skips
    // the icon update.
    if (radians == angle_) return;
    angle_ = radians;
    // A direction straight up, pi / 2, leaves the icon unrotated.
    if (icon) icon->transform().SetLocalEulerAngles({0.f, 0.f, radians * drag::kDegreesPerRadian - 90.f});
}

void GarnitureShiftControls::SetGarnitures(GarnitureList* value) {
    GarnitureDragControl::SetGarnitures(value);
    shiftRanges.clear();
    if (!value) return;
    // An entry without a garnish or record still gets a default range, so the indexes match those
    // of the list.
    for (auto& g : *value)
        shiftRanges.push_back(g && g->garnitureInfo ? GarnitureHeightRange(*g) : Tortavia::Range2{});
}

void GarnitureShiftControls::RemapRefs(const engine::RefRemap& remap) {
    GarnitureDragControl::RemapRefs(remap);
    icon.Remap(remap);
}

void GarnitureShiftControls::Capture(const std::vector<CakeGarniture*>& entries) {
    startHeights.clear();
    draggedRanges_.clear();
    for (CakeGarniture* g : entries) {
        startHeights.push_back(g->garnitureInfo->height);
        // The ranges were taken when the list was given; an entry without one gets its own now.
        auto at = cakeGarnitures ? std::find_if(cakeGarnitures->begin(), cakeGarnitures->end(),
                                                [g](const auto& r) { return r.get() == g; })
                                 : GarnitureList::iterator{};
        // Without a list, i is the size of shiftRanges, so the test below fails and the range is
        // computed afresh.
        const std::size_t i = cakeGarnitures ? static_cast<std::size_t>(at - cakeGarnitures->begin()) : shiftRanges.size();
        draggedRanges_.push_back(i < shiftRanges.size() ? shiftRanges[i] : GarnitureHeightRange(*g));
    }
}

void GarnitureShiftControls::Apply(const std::vector<CakeGarniture*>& entries, drag::Angles angles) {
    const float d = drag::Shift(angles, angle_);
    const bool limited = !drag::LeftCtrl();
    // All entries are checked before any moves, so the selection keeps its relative heights: with
    // heights 0.05 and 0.19, a maximum of 0.2 and d = 0.02, the second would reach 0.21 and
    // neither moves. The left Control key lifts the limit.
    if (limited)
        for (std::size_t i = 0; i < entries.size() && i < draggedRanges_.size(); ++i) {
            if (!entries[i]->pivot) continue;
            if (!draggedRanges_[i].InRange(entries[i]->pivot->transform().localPosition().y + d)) return;
        }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeGarniture& g = *entries[i];
        if (!g.pivot) continue;
        float h = g.pivot->transform().localPosition().y + d;
        if (limited && i < draggedRanges_.size()) h = draggedRanges_[i].Clamp(h);
        g.pivot->transform().SetLocalPosition({0.f, h, 0.f});
    }
}

void GarnitureShiftControls::Commit(const std::vector<CakeGarniture*>& entries, const std::vector<bool>& alive) {
    const auto prev = drag::KeepAlive(startHeights, alive);
    std::vector<float> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeGarniture& g = *entries[i];
        const float h = g.pivot ? g.pivot->transform().localPosition().y : prev[i];
        next.push_back(h);
        // Unchanged entries stay in the undo lists but their records are not rewritten; if no
        // height changed, no undo step is registered.
        if (h != prev[i]) {
            g.garnitureInfo->height = h;
            changed = true;
        }
    }
    if (changed && History()) HistoryExtensions::RegisterMultipleGarnituresShifting(*History(), entries, prev, next);
}

// Turn.

void GarnitureRotateControls::SetGarniture(CakeGarniture* value) {
    GarnitureDragControl::SetGarniture(value);
    isSquarePresent = value && IsSquareGarniture(*value);
}

void GarnitureRotateControls::SetGarnitures(GarnitureList* value) {
    GarnitureDragControl::SetGarnitures(value);
    // One square garnish is enough to hold the whole selection to quarter turns, as all turn by
    // the same amount.
    isSquarePresent = value && std::any_of(value->begin(), value->end(), [](const auto& g) { return g && IsSquareGarniture(*g); });
}

void GarnitureRotateControls::Capture(const std::vector<CakeGarniture*>& entries) {
    startAngles.clear();
    for (CakeGarniture* g : entries) startAngles.push_back(g->garnitureInfo->angle);
}

void GarnitureRotateControls::Apply(const std::vector<CakeGarniture*>& entries, drag::Angles angles) {
    float amount = (isSquarePresent ? kSquareGain : drag::kGain) * angles.h;
    // At gain 50, 2 degrees of drag in one event give 100, cut to a single 90 degree turn, while 1
    // degree gives 50 and is cut to 0.
    if (isSquarePresent) amount = drag::SnapToStep(amount, drag::kSnapStep);
    if (amount == 0.f) return;
    for (CakeGarniture* g : entries)
        if (g->pivot) g->pivot->transform().Rotate(g->pivot->transform().up(), amount, engine::Space::World);
}

void GarnitureRotateControls::Commit(const std::vector<CakeGarniture*>& entries, const std::vector<bool>& alive) {
    const auto prev = drag::KeepAlive(startAngles, alive);
    std::vector<float> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeGarniture& g = *entries[i];
        const float a = g.pivot ? g.pivot->transform().localEulerAngles().y : prev[i];
        next.push_back(a);
        if (a != prev[i]) {
            g.garnitureInfo->angle = a;
            changed = true;
        }
    }
    if (changed && History()) HistoryExtensions::RegisterMultipleGarnituresRotating(*History(), entries, prev, next);
}

// Mirror.

void GarnitureMirrorControls::SetGarnitures(GarnitureList* value) {
    GarnitureControls::SetGarnitures(value);
    canMirror = IsMirroringAllowed();
    if (canvasGroup) canvasGroup->alpha = canMirror ? 1.f : kMirrorRefusedAlpha;
}

bool GarnitureMirrorControls::IsMirroringAllowed() const {
    if (!cakeGarnitures) return true;
    std::vector<engine::Node*> roots;
    for (auto& g : *cakeGarnitures)
        if (g) roots.push_back(&g->node());
    return MirroringAllowedFor(roots);
}

void GarnitureMirrorControls::OnClick() {
    // A dimmed button still responds: the click shows the reason for the refusal instead of
    // mirroring.
    if (!canMirror) {
        WindowsManager::ShowMessage(kRefusal, WindowsManager::WindowLayer::Dialog, false);
        return;
    }
    if (!cakeGarnitures) return;
    const int axis = MirrorAxis();
    std::vector<CakeGarniture*> entries;
    std::vector<glm::vec3> prevs, nexts;
    for (auto& g : *cakeGarnitures) {
        if (!g || !g->garnitureInfo) continue;
        const glm::vec3 prev = g->pivot ? g->pivot->transform().localScale() : g->garnitureInfo->scale;
        glm::vec3 next = prev;
        // Only the sign on one axis flips: on axis 0 a scale of (1, 1, 1) becomes (-1, 1, 1), and
        // a second click on the same axis restores it.
        next[axis] = -next[axis];
        g->garnitureInfo->scale = next;
        if (g->pivot) g->pivot->transform().SetLocalScale(next);
        entries.push_back(g.get());
        prevs.push_back(prev);
        nexts.push_back(next);
    }
    CakeEditorBase* controller = CakeEditorBase::instanse();
    if (controller && controller->history && !entries.empty())
        HistoryExtensions::RegisterMultipleGarnituresScaling(*controller->history, entries, prevs, nexts);
}

void GarnitureMirrorControls::RemapRefs(const engine::RefRemap& remap) {
    GarnitureControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
}
