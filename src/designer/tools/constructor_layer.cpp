/*
 * Finds the tier's mesh when none was assigned and moves that mesh's node, with its children,
 * between render layers.
 */
#include "designer/tools/constructor_layer.h"

#include <engine/core/node.h>
#include <engine/render/layers.h>
#include <engine/render/mesh_renderer.h>

void ConstructorLayer::Awake() {
    if (!meshRenderer) meshRenderer = node().GetComponentInChildren<engine::MeshRenderer>(true);
}

void ConstructorLayer::SetLayer(const std::string& layer) {
    if (!meshRenderer) return;
    const int index = engine::Layers::NameToLayer(layer);
    // An unknown layer name leaves the mesh where it was.
    if (index < 0) return;
    meshRenderer->node().SetLayerRecursively(index);
}
void ConstructorLayer::RemapRefs(const engine::RefRemap& remap) { meshRenderer.Remap(remap); }
