#include "cake/live/environment_parts.h"

#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

void CakeBackground::Awake() {
    ExtendedColoredObject::Awake();  // the renderers hold this part's own copies from here on
    for (engine::MeshRenderer* r : meshRenderers())
        for (const auto& m : r->sharedMaterials())
            if (m) m->SetFloat("_Backdrop", 1.f);
}
