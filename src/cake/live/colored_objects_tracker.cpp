/*
 * Keeps one list of weak handles to colored objects and raises an event when an add or a removal
 * alters it. Adding, removing and counting reach the list through one accessor that drops dead
 * handles first. Separately, it picks the node a hint points at.
 */
#include "cake/live/colored_objects_tracker.h"

#include <engine/core/node.h>

#include <algorithm>

#include "cake/live/outline_number.h"

using namespace engine;

std::vector<Ref<ColoredObject>>& ColoredObjectsTracker::Objects() {
    static std::vector<Ref<ColoredObject>> objects;
    // Objects destroyed without being removed leave the set.
    std::erase_if(objects, [](const auto& r) { return !r; });
    return objects;
}

void ColoredObjectsTracker::AddObject(ColoredObject* coloredObject) {
    if (!coloredObject) return;
    auto& objects = Objects();
    // A repeated add leaves the count as it was, so it raises no event.
    if (std::any_of(objects.begin(), objects.end(), [&](const auto& r) { return r.get() == coloredObject; })) return;
    objects.emplace_back(coloredObject);
    OnCountChanged.Invoke();
}

void ColoredObjectsTracker::RemoveObject(ColoredObject* coloredObject) {
    auto& objects = Objects();
    // Taken after Objects() has dropped dead handles, so only this object's own removal raises the
    // event.
    const auto before = objects.size();
    std::erase_if(objects, [&](const auto& r) { return r.get() == coloredObject; });
    if (objects.size() != before) OnCountChanged.Invoke();
}

int ColoredObjectsTracker::ObjectsCount() { return static_cast<int>(Objects().size()); }

Node* OutlineObjectExtensions::GetHintTarget(const OutlineObject& outlineObject, Node* fallbackOption) {
    if (outlineObject.numberPivot) return outlineObject.numberPivot.get();
    if (OutlineNumber* label = outlineObject.outlineNumber()) return &label->node();
    return fallbackOption;
}
