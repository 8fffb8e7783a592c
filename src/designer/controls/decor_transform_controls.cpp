/*
 * Carries out the drags that turn, move and scale decorations. Capture copies start values from
 * the records at the press, Apply adds each drag event to the live transforms, and Commit compares
 * the surviving entries' transforms with those start values, updates the records that differ and
 * registers one history step. Rotation and scale act on the pivot, while moves and turns about the
 * cake or a tier act on the decoration's own node and share CommitDecorMoves. The plain move skips
 * this path and starts the touch controller's drag.
 */
#include "designer/controls/decor_transform_controls.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>

#include <glm/geometric.hpp>
#include <algorithm>
#include <cmath>

#include "app/templates.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/decor_axis_line.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/history/history_extensions.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
CakeModel* CurrentCake() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->cakeModel.get() : nullptr;
}
}  // namespace

// Rotation about the decorations' own axes.

void DecorRotateControls::Capture(const std::vector<CakeDecor*>& entries) {
    startRotations.clear();
    for (CakeDecor* d : entries) startRotations.push_back(d->decorInfo->pivot);
    if (decor && decor->decorInfo) startRotation = decor->decorInfo->pivot;
}

bool DecorRotateControls::Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) {
    const drag::Amounts a = drag::Rotation(angles, drag::LeftCtrl());
    for (CakeDecor* entry : entries) ProcessRotation(*entry, a.h, a.v);
    // Passing `follow` on lets drag::Rotation decide whether the reference point moves up or stays
    // where it is for the next event.
    return a.follow;
}

void DecorRotateControls::ProcessRotation(CakeDecor& cakeDecor, float dX, float dY) {
    if (!cakeDecor.pivot || !decor) return;
    engine::Transform& pivot = cakeDecor.pivot->transform();
    // The axes come from the primary decoration's node, not from each entry, so the whole
    // selection turns about the same world directions. The pivots turn, not that node, so the axes
    // hold still during the drag.
    const engine::Transform& axes = decor->transform();
    if (roll) {
        pivot.Rotate(axes.right(), dY, engine::Space::World);
        pivot.Rotate(axes.forward(), dX, engine::Space::World);
    }
    if (yaw) pivot.Rotate(axes.up(), dX, engine::Space::World);
}

void DecorRotateControls::Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) {
    // Dropping the start values of destroyed entries keeps prev[i] paired with entries[i]: with A,
    // B, C dragged and B destroyed, prev holds the values of A and C.
    const auto prev = Alive(startRotations, alive);
    std::vector<glm::vec3> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeDecor& entry = *entries[i];
        const glm::vec3 angles = entry.pivot ? entry.pivot->transform().localEulerAngles() : prev[i];
        next.push_back(angles);
        if (angles != prev[i]) {
            entry.decorInfo->pivot = angles;
            changed = true;
        }
    }
    CakeEditHistory* history = History();
    if (!changed || !history) return;
    if (single())
        HistoryExtensions::RegisterDecorRotating(*history, *entries.front()->decorInfo, prev.front(), next.front());
    else
        HistoryExtensions::RegisterMultipleDecorsRotating(*history, entries, prev, next);
}

// Moves along fixed world directions.

void CommitDecorMoves(bool single, const std::vector<CakeDecor*>& entries, const std::vector<glm::vec3>& prevPositions,
                      const std::vector<glm::vec3>& prevRotations, CakeEditHistory* history) {
    // Drags work in world space but the records hold local placement, so the live local values are
    // read back here. Position and rotation are written together if either differs, as a turn
    // about the cake's axis can change both.
    std::vector<glm::vec3> positions, rotations;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeDecor& entry = *entries[i];
        const glm::vec3 p = entry.transform().localPosition();
        const glm::vec3 r = entry.transform().localEulerAngles();
        positions.push_back(p);
        rotations.push_back(r);
        if (p != prevPositions[i] || r != prevRotations[i]) {
            entry.decorInfo->pos = p;
            entry.decorInfo->rot = r;
            changed = true;
        }
    }
    // Nothing is registered for a drag that ended where it began. This also covers an empty list,
    // on which front() would be invalid.
    if (!changed || !history) return;
    if (single)
        HistoryExtensions::RegisterDecorMoving(*history, *entries.front()->decorInfo, prevPositions.front(), positions.front(),
                                               prevRotations.front(), rotations.front());
    else
        HistoryExtensions::RegisterMultipleDecorsMoving(*history, entries, prevPositions, positions, prevRotations, rotations);
}

void DecorCustomMoveControl::Capture(const std::vector<CakeDecor*>& entries) {
    startPositions.clear();
    startRotations.clear();
    for (CakeDecor* d : entries) {
        startPositions.push_back(d->decorInfo->pos);
        startRotations.push_back(d->decorInfo->rot);
    }
    if (decor && decor->decorInfo) {
        startPosition = decor->decorInfo->pos;
        startRotation = decor->decorInfo->rot;
    }
}

bool DecorCustomMoveControl::Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) {
    const float dX = drag::kGain * angles.h;
    const float dY = drag::kGain * angles.v;
    for (CakeDecor* entry : entries) {
        switch (moveType) {
            case MoveType::CenterLine:
                ProcessCentralLineMovement(*entry, dX, dY);
                break;
            case MoveType::Vertical:
                ProcessVerticalMovement(*entry, dX, dY);
                break;
            case MoveType::HorizontalPlane:
                ProcessHorizontalPlaneMovement(*entry, dX, dY);
                break;
        }
    }
    return true;
}

void DecorCustomMoveControl::ProcessCentralLineMovement(CakeDecor& cakeDecor, float dX, float) {
    const glm::vec3 p = cakeDecor.transform().position();
    const glm::vec3 outward{p.x, 0.f, p.z};
    // A decoration on the cake's axis has no outward direction to move along.
    if (glm::dot(outward, outward) == 0.f) return;
    // The direction is horizontal, away from the world's y axis: at (3, 1, 4) it is (0.6, 0, 0.8),
    // so the height stays the same. Positive dX moves outward, negative inward.
    cakeDecor.transform().SetPosition(p + drag::kMovePerDegree * dX * glm::normalize(outward));
}

void DecorCustomMoveControl::ProcessVerticalMovement(CakeDecor& cakeDecor, float, float dY) {
    cakeDecor.transform().SetPosition(cakeDecor.transform().position() + glm::vec3(0.f, drag::kMovePerDegree * dY, 0.f));
}

void DecorCustomMoveControl::ProcessHorizontalPlaneMovement(CakeDecor& cakeDecor, float dX, float dY) {
    // Horizontal drag runs against world x and vertical drag along world z; the height is
    // untouched.
    cakeDecor.transform().SetPosition(cakeDecor.transform().position() +
                                      glm::vec3(-drag::kMovePerDegree * dX, 0.f, drag::kMovePerDegree * dY));
}

void DecorCustomMoveControl::Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) {
    CommitDecorMoves(single(), entries, Alive(startPositions, alive), Alive(startRotations, alive), History());
}

// Rotation about the cake's or a tier's axis.

bool DecorRelativeRotateControls::BeginDrag() {
    // The picker test precedes the axis choice because both need Control. With the right button
    // held too, the press opens the picker and no drag begins.
    if (drag::LeftCtrl() && drag::RightButtonHeld()) {
        OpenLayerPicker();
        return false;
    }
    // Fixed at the press, so letting Control go mid-drag does not switch the axis; EndDrag clears
    // it.
    useCustomAxis = drag::LeftCtrl();
    return true;
}

void DecorRelativeRotateControls::OnLayerSelect(int layerIndex) {
    CakeModel* cake = CurrentCake();
    CakeLayer* layer = cake ? cake->GetLayer(layerIndex) : nullptr;
    // An index without a tier leaves the earlier choice in place.
    if (layer) customAxisTransform = layer->node();
}

void DecorRelativeRotateControls::Capture(const std::vector<CakeDecor*>& entries) {
    startPositions.clear();
    startRotations.clear();
    for (CakeDecor* d : entries) {
        startPositions.push_back(d->decorInfo->pos);
        startRotations.push_back(d->decorInfo->rot);
    }
    if (decor && decor->decorInfo) {
        startPosition = decor->decorInfo->pos;
        startRotation = decor->decorInfo->rot;
    }
}

bool DecorRelativeRotateControls::Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) {
    const float angle = drag::kGain * angles.h;
    // Without a picked tier even a Control-drag falls back to the cake's own axis.
    const engine::Node* axis = useCustomAxis && customAxisTransform ? customAxisTransform.get() : nullptr;
    if (!axis) {
        CakeModel* cake = CurrentCake();
        if (!cake) return true;
        axis = &cake->node();
    }
    const glm::vec3 point = axis->transform().position();
    const glm::vec3 up = axis->transform().up();
    for (CakeDecor* entry : entries) entry->transform().RotateAround(point, up, angle);
    return true;
}

void DecorRelativeRotateControls::Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) {
    CommitDecorMoves(single(), entries, Alive(startPositions, alive), Alive(startRotations, alive), History());
}

void DecorRelativeRotateControls::OnEnable() { MakeAxisLine(); }

void DecorRelativeRotateControls::MakeAxisLine() {
    // Update calls this again until it succeeds, because the cake or its current tier may not
    // exist when the control is enabled. This test stops a second line from being made.
    if (axisObj) return;
    CakeModel* cake = CurrentCake();
    CakeLayer* tier = cake ? cake->currentLayer() : nullptr;
    if (!tier || !tier->node().parent()) return;
    engine::Node* line = Templates::Instantiate(kDecorAxisLineTemplate, tier->node().parent());
    if (!line) return;
    line->SetActive(false);
    axisObj = line;
}

void DecorRelativeRotateControls::Update() {
    if (!axisObj) MakeAxisLine();
    if (!axisObj) return;
    // Control alone is enough to preview the axis before a press, and useCustomAxis keeps the line
    // up for the rest of a drag after the key is let go. Nothing shows until a tier has been
    // picked.
    const bool shown = (useCustomAxis || drag::LeftCtrl()) && customAxisTransform && decor;
    if (axisObj->activeSelf() != shown) axisObj->SetActive(shown);
    if (!shown) return;
    const engine::Transform& tier = customAxisTransform->transform();
    axisObj->transform().SetPosition(tier.position());
    axisObj->transform().SetUp(tier.up());
}

void DecorRelativeRotateControls::OnDisable() {
    // The line hangs under the tier's parent, not under this control, so it has to be hidden here
    // and destroyed in OnDestroy explicitly.
    if (axisObj) axisObj->SetActive(false);
}

void DecorRelativeRotateControls::OnDestroy() {
    if (axisObj) engine::Destroy(*axisObj);
}

void DecorRelativeRotateControls::RemapRefs(const engine::RefRemap& remap) {
    DecorDragControl::RemapRefs(remap);
    customAxisTransform.Remap(remap);
    axisObj.Remap(remap);
}

// Scale.

void DecorScaleControls::Capture(const std::vector<CakeDecor*>& entries) {
    startScales.clear();
    for (CakeDecor* d : entries) startScales.push_back(d->decorInfo->scale);
    if (decor && decor->decorInfo) startScale = decor->decorInfo->scale;
}

bool DecorScaleControls::Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) {
    const float dY = drag::kScalePerDegree * drag::kGain * angles.v;
    const bool clamp = !drag::LeftCtrl();
    for (CakeDecor* entry : entries) ProcessScale(*entry, dY, clamp);
    return true;
}

void DecorScaleControls::ProcessScale(CakeDecor& cakeDecor, float dY, bool clamp) {
    if (!cakeDecor.pivot) return;
    engine::Transform& pivot = cakeDecor.pivot->transform();
    const glm::vec3 s = pivot.localScale();
    // The component largest in magnitude stands for the size and the others follow in proportion,
    // signs included: (1, -2, 1) with dY 0.5 goes from size 2 to 2.5 and becomes (1.25, -2.5,
    // 1.25).
    const float m = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // A zero or non-finite size gives no proportions to divide out, so such a pivot is left as it
    // is. The negated comparison catches NaN as well.
    if (!(m > 0.f) || !std::isfinite(m)) return;
    float next = m + dY;
    if (clamp) next = std::clamp(next, minScale, maxScale);
    // Matters with Control held, when no other bound applies: 0.5 - 0.8 gives -0.3, which becomes
    // 0.001 instead of turning the decoration inside out.
    next = std::max(next, kSmallestScale);
    pivot.SetLocalScale(s / m * next);
}

void DecorScaleControls::Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) {
    const auto prev = Alive(startScales, alive);
    std::vector<glm::vec3> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeDecor& entry = *entries[i];
        // Without a pivot no drag has touched the entry, so its start value stands in and it
        // counts as unchanged.
        const glm::vec3 s = entry.pivot ? entry.pivot->transform().localScale() : prev[i];
        next.push_back(s);
        if (s != prev[i]) {
            entry.decorInfo->scale = s;
            changed = true;
        }
    }
    CakeEditHistory* history = History();
    if (!changed || !history) return;
    if (single())
        HistoryExtensions::RegisterDecorScaling(*history, *entries.front()->decorInfo, prev.front(), next.front());
    else
        HistoryExtensions::RegisterMultipleDecorsScaling(*history, entries, prev, next);
}

// The plain move.

void DecorMoveControls::OnButtonDown() {
    // Without a primary decoration the press is ignored and the menu stays as it is.
    if (!decor) return;
    drag::SetMenuVisible(contextMenu.get(), false);
    CakeModel* cake = CurrentCake();
    if (CakeTouchController* touch = cake ? cake->node().GetComponent<CakeTouchController>() : nullptr) touch->StartDecorMove();
}
