#pragma once
// LayerSelectionPanel: the designer's vertical list of tier buttons. A row
// press reports its tier index; the list never moves its own marker: the
// owner answers with UpdateSelection. Rows are copies of a hidden template
// beside them; the list's content node owns them.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <vector>

namespace engine {
class Node;
class RectTransform;
class Text;
}  // namespace engine

class LayerSelectionPanelItem : public engine::Cloneable<LayerSelectionPanelItem> {
  public:
    engine::Event<LayerSelectionPanelItem&> OnSelect;
    engine::Ref<engine::Node> selection;
    engine::Ref<engine::Node> scaleNode;
    // Optional: shows the tier's number, 1 for the top tier.
    engine::Ref<engine::Text> label;
    int layerIndex = 0;
    float scaleFactor = 1.f;

    // Bound to the row's button.
    void Select() { OnSelect.Invoke(*this); }
    void SetSelected(bool selected);

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Copies carry no handlers: each row binds its own button on its first frame.
    void BindButton();
};

class LayerSelectionPanel : public engine::Cloneable<LayerSelectionPanel> {
  public:
    engine::Event<int> OnLayerSelect;
    engine::Ref<engine::Node> itemSource;
    engine::Ref<engine::RectTransform> content;
    float itemHeight = 100.f;
    std::vector<engine::Ref<LayerSelectionPanelItem>> items;

    // Appends rows for startIndex .. startIndex + layersCount - 1.
    void Setup(int layersCount, int startIndex);
    void Clear();
    void UpdateSelection(int currentIndex);

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnItemSelect(LayerSelectionPanelItem& item);
};
