/*
 * Ticks the registered parts from the physics step and keeps their list; an entry can turn null
 * while still listed.
 */
#include "cake/live/outline_object_updater.h"

#include <algorithm>

#include "cake/live/outline_object.h"

void OutlineObjectUpdater::UnregisterObject(OutlineObject* outlineObject) {
    const auto it = std::find_if(outlineObjects.begin(), outlineObjects.end(),
                                 [&](const auto& r) { return r.get() == outlineObject; });
    if (it != outlineObjects.end()) outlineObjects.erase(it);
}

void OutlineObjectUpdater::FixedUpdate() {
    // A copy: a pulse may destroy or register parts.
    const auto objects = outlineObjects;
    for (const auto& o : objects)
        if (o && o->isActiveAndEnabled()) o->ProcessUpdate();
    // Pruning edits the live list after the loop, so parts registered meanwhile stay.
    std::erase_if(outlineObjects, [](const auto& r) { return !r; });
}

void OutlineObjectUpdater::OnDestroy() {
    // A later updater may already hold Instance.
    if (Instance == this) Instance = nullptr;
    outlineObjects.clear();
}
