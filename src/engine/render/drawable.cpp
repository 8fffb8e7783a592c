/*
 * Enters a component in the shared registry's drawables on enable and takes it out on disable or
 * destruction.
 */
#include "engine/render/drawable.h"

#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/layers.h"
#include "engine/render/render_registry.h"

namespace engine {

// Without this, destruction while still enabled would leave a dangling pointer in the registry.
Drawable::~Drawable() {
    if (registered_) RenderRegistry::Remove(RenderRegistry::Get().drawables, this);
}

void Drawable::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().drawables, this);
    registered_ = true;
}

void Drawable::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Get().drawables, this);
    registered_ = false;
}

void Drawable::AddCameraGeometry(DrawList& out, const Mesh& mesh, const Material& material) const {
    // Model stays identity and castShadows false by default; mesh and material are kept as bare
    // pointers, so both must outlive the list's use.
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.layerMask = Layers::MaskOf(node().layer());
    item.receiveShadows = false;
    out.Add(item);
}

}  // namespace engine
