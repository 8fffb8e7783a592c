#pragma once
// ShapesListItem: one shape cell of a shape picker: the shape's shipped
// picture "Constructor/Shape/" + name and a button that reports the cell.
// A selection frame shows which shape the picker holds.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>

struct ShapeData;
namespace engine {
class UiImage;
class Button;
class Node;
}  // namespace engine

class ShapesListItem : public engine::Cloneable<ShapesListItem> {
  public:
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Node> selection;
    std::shared_ptr<const ShapeData> shapeData;
    engine::Event<ShapesListItem&> OnSelect;

    void SetSelected(bool on);

    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};
