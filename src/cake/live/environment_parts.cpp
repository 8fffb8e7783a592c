#include "cake/live/environment_parts.h"

#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

namespace {
// How much of the scene's tint behind the cake a part's own materials take.
void TakeTheScenesTint(const ExtendedColoredObject& part, float share) {
    for (engine::MeshRenderer* r : part.meshRenderers())
        for (const auto& m : r->sharedMaterials())
            if (m) m->SetFloat("_Backdrop", share);
}
}  // namespace

void CakeBackground::Awake() {
    ExtendedColoredObject::Awake();  // the renderers hold this part's own copies from here on
    TakeTheScenesTint(*this, 1.f);
}

void CakeTable::Awake() {
    ExtendedColoredObject::Awake();
    TakeTheScenesTint(*this, kShareOfTheTint);
}
