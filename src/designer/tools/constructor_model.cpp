/*
 * Builds a vertical stack of shape models from layer descriptions and keeps it in step as tiers
 * are added, removed or replaced. MakeLayer creates a tier without placing it; the public edits
 * then call Arrange, which recomputes the positions from the stored heights. The order of `layers`
 * is the order from top to bottom, so the last entry is the one the plate follows.
 */
#include "designer/tools/constructor_model.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>

#include "cake/live/item_template.h"
#include "cake/live/outline_object.h"
#include "cake/template_data.h"

void ConstructorModel::Setup(const TemplateInfo& templateInfo) {
    while (!layers.empty()) {
        if (layers.back()) engine::DestroyImmediate(layers.back()->node());
        layers.pop_back();
    }
    for (const auto& description : templateInfo.layers) AddLayer(description);
}

ConstructorLayer* ConstructorModel::MakeLayer(const LayerDescription& description, int layerIndex) {
    auto model = engine::Engine::Get().resources().LoadModel(kShapeFolder + description.shape);
    engine::Node* tier = nullptr;
    if (model) {
        tier = &ItemTemplate::Instantiate(model, node());
        // The stack is built, not colored: each tier shows its own lit material, not the
        // coloring book's flat paper.
        for (OutlineObject* part : tier->GetComponentsInChildren<OutlineObject>(true))
            part->SetOutlineEnabled(false);
    } else {
        // A shape without its model still takes its place in the stack.
        engine::Log::Error("Constructor: the shape model \"{}{}\" is missing", kShapeFolder, description.shape);
        tier = &node().AddChild("Layer");
    }
    tier->SetName("Layer_" + std::to_string(layerIndex));
    tier->transform().SetLocalScale(glm::vec3(description.scale));
    // Added after the model is instantiated, so that the component's Awake can find the mesh below
    // the tier.
    auto& layer = tier->AddComponent<ConstructorLayer>();
    layer.shapeId = description.shape;
    layer.height = description.height;
    layer.layerIndex = layerIndex;
    return &layer;
}

void ConstructorModel::AddLayer(const LayerDescription& description) {
    // The count before the insertion becomes the new index: with two tiers present, the third gets
    // index 2.
    layers.emplace_back(MakeLayer(description, layersCount()));
    Arrange();
}

void ConstructorModel::RemoveLayer() {
    if (!layers.empty()) {
        if (layers.back()) engine::DestroyImmediate(layers.back()->node());
        layers.pop_back();
    }
    Arrange();
}

// A tier that keeps its shape is only rescaled and given its new height. Another shape, or an
// empty slot, needs a new model, which takes over the old tier's index.
void ConstructorModel::SetLayer(int index, const LayerDescription& description) {
    if (index < 0 || index >= layersCount()) return;
    auto& slot = layers[static_cast<std::size_t>(index)];
    if (!slot || slot->shapeId != description.shape) {
        const int layerIndex = slot ? slot->layerIndex : index;
        // Destroyed at once, so the old node no longer counts among the siblings when the new one
        // is moved to its place.
        if (slot) engine::DestroyImmediate(slot->node());
        slot = MakeLayer(description, layerIndex);
        slot->node().SetSiblingIndex(index);
    } else {
        slot->node().transform().SetLocalScale(glm::vec3(description.scale));
        slot->height = description.height;
    }
    Arrange();
}

// Each tier drops by its own height below the one above, and the top tier's height does not count.
// Heights 5, 3 and 2 give y positions 0, -3 and -5, with the plate and the environment at -5 as
// well.
void ConstructorModel::Arrange() {
    float below = 0.f;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (i >= 1 && layers[i]) below += layers[i]->height;
        if (layers[i]) layers[i]->node().transform().SetLocalPosition({0.f, -below, 0.f});
    }
    // The plate and the environment stand under the bottom tier, which stands at the foot of the stack.
    const float y = -below;
    if (plate) {
        plate->transform().SetLocalPosition({0.f, y, 0.f});
        // The plate takes the bottom tier's scale so that it fits the tier standing on it; an
        // empty stack leaves the scale as it was.
        if (!layers.empty() && layers.back()) plate->transform().SetLocalScale(layers.back()->node().transform().localScale());
    }
    if (environment) environment->transform().SetLocalPosition({0.f, y, 0.f});
}

void ConstructorModel::SetRenderLayer(int index, const std::string& layer) {
    if (index < 0 || index >= layersCount() || !layers[static_cast<std::size_t>(index)]) return;
    layers[static_cast<std::size_t>(index)]->SetLayer(layer);
}

void ConstructorModel::RemapRefs(const engine::RefRemap& remap) {
    for (auto& layer : layers) layer.Remap(remap);
    plate.Remap(remap);
    environment.Remap(remap);
}
