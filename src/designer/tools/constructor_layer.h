#pragma once
// ConstructorLayer: one drawn tier of the layer constructor's stack: the
// shape it shows, its height and the mesh whose render layer marks the
// selected tier. Added by ConstructorModel to the copied shape model.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <string>

namespace engine {
class MeshRenderer;
}

class ConstructorLayer : public engine::Cloneable<ConstructorLayer> {
  public:
    std::string shapeId;
    int layerIndex = 0;
    float height = 0.f;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Puts the tier's mesh on the named render layer ("Outline" marks the selected tier).
    void SetLayer(const std::string& layer = "Default");

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};
