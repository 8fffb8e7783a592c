/*
 * Lists a light in the shared RenderRegistry while it is enabled and takes it out on disable or
 * destruction; main() returns the first active one in list order.
 */
#include "engine/render/light.h"

#include "engine/core/node.h"
#include "engine/render/render_registry.h"

namespace engine {

Light::~Light() { RenderRegistry::Remove(RenderRegistry::Get().lights, this); }

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::Get().lights, this); }

void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::Get().lights, this); }

Light* Light::main() {
    for (Light* l : RenderRegistry::Get().lights)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
