/*
 * Turns a drag into one height change for the selection and applies it to each pivot relative to
 * its own origin. Capture notes the recorded distances at the press, Apply moves the live pivots
 * without touching the records, and Commit compares the two at the release, writes the records
 * that differ and registers one history step.
 */
#include "designer/controls/decor_shift_controls.h"

#include <engine/core/node.h>

#include <algorithm>

#include "cake/live/cake_decor.h"
#include "designer/history/history_extensions.h"

void DecorShiftControls::SetAngle(float radians) {
    if (radians == angle_) return;
    angle_ = radians;
    // The icon is unrotated when the axis points straight up: pi/2 radians give 90 - 90 = 0
    // degrees.
    if (icon) icon->transform().SetLocalEulerAngles({0.f, 0.f, radians * drag::kDegreesPerRadian - 90.f});
}

void DecorShiftControls::RemapRefs(const engine::RefRemap& remap) {
    DecorDragControl::RemapRefs(remap);
    icon.Remap(remap);
}

void DecorShiftControls::Capture(const std::vector<CakeDecor*>& entries) {
    startDistances.clear();
    for (CakeDecor* d : entries) startDistances.push_back(d->decorInfo->distance);
    if (decor && decor->decorInfo) startDistance = decor->decorInfo->distance;
}

bool DecorShiftControls::Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) {
    const float d = drag::Shift(angles, angle_);
    const bool limited = !drag::LeftCtrl();
    const float lo = increasedShift_ ? increasedMinShift : minShift;
    const float hi = increasedShift_ ? increasedMaxShift : maxShift;
    for (CakeDecor* entry : entries) {
        if (!entry->pivot) continue;
        engine::Transform& pivot = entry->pivot->transform();
        const glm::vec3 o = entry->pivotOrigin;
        float t = (pivot.localPosition().y - o.y) + d;
        // The limits bind the total offset from the origin, not the step: 0.018 + 0.005 stops at
        // 0.02 in the normal range. A height reached with Control held is pulled back into range
        // by the next drag event without it.
        if (limited) t = std::clamp(t, lo, hi);
        pivot.SetLocalPosition({o.x, o.y + t, o.z});
    }
    return true;
}

void DecorShiftControls::Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) {
    const std::vector<float> prev = Alive(startDistances, alive);
    std::vector<float> next;
    bool changed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CakeDecor& entry = *entries[i];
        float height = entry.pivot ? entry.pivot->transform().localPosition().y : entry.decorInfo->distance;
        if (height == 0.f) height = kZeroDistance;
        next.push_back(height);
        if (height != prev[i]) {
            entry.decorInfo->distance = height;
            changed = true;
        }
    }
    CakeEditHistory* history = History();
    // With no surviving entries `changed` stays false, so front() is not reached on an empty list.
    if (!changed || !history) return;
    if (single())
        HistoryExtensions::RegisterDecorShifting(*history, *entries.front()->decorInfo, prev.front(), next.front());
    else
        HistoryExtensions::RegisterMultipleDecorsShifting(*history, entries, prev, next);
}
