#pragma once
// ConstructorModel: the layer constructor's drawn stack: one copy of the
// shipped shape model "Constructor/Shape/" + shape per tier, the top tier at
// the model's origin and each further tier below the one above it, with the
// plate and the environment under the bottom tier. It draws a template; it
// does not own one.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <vector>

#include "designer/tools/constructor_layer.h"

struct LayerDescription;
struct TemplateInfo;

class ConstructorModel : public engine::Cloneable<ConstructorModel> {
  public:
    static constexpr const char* kShapeFolder = "Constructor/Shape/";

    std::vector<engine::Ref<ConstructorLayer>> layers;
    engine::Ref<engine::Node> plate;
    engine::Ref<engine::Node> environment;

    int layersCount() const { return static_cast<int>(layers.size()); }

    void Setup(const TemplateInfo& templateInfo);
    void AddLayer(const LayerDescription& description);
    void RemoveLayer();
    void SetLayer(int index, const LayerDescription& description);
    void SetRenderLayer(int index, const std::string& layer);

    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    ConstructorLayer* MakeLayer(const LayerDescription& description, int layerIndex);
    void Arrange();
};
