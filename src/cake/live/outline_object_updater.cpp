#include "cake/live/outline_object_updater.h"

#include <algorithm>

#include <engine/render/camera.h>

#include "cake/live/bw_resources.h"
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
    std::erase_if(outlineObjects, [](const auto& r) { return !r; });
}

void OutlineObjectUpdater::LateUpdate() {
    if (engine::Camera* cam = engine::Camera::main())
        BwResources::SetPixelSize({float(cam->pixelWidth()), float(cam->pixelHeight())});
}

void OutlineObjectUpdater::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    outlineObjects.clear();
}
