#pragma once
// CakeLayerSelectionWindow: a small centred window listing the tiers of the
// current controller's cake, top tier first; a pick reports the tier's index
// and closes the window. Rows are copies of a hidden row template.

#include <engine/core/event.h>
#include <engine/core/object.h>

#include "app/windows/center_window.h"

namespace engine {
class Text;
}

class CakeLayerSelectionItem : public engine::Cloneable<CakeLayerSelectionItem> {
  public:
    using OnSelectEvent = engine::Event<CakeLayerSelectionItem&>;

    engine::Ref<engine::Text> label;
    OnSelectEvent OnSelect;

    int LayerIndex() const { return layerIndex_; }
    // Also shows "Layer" and the index on the row.
    void SetLayerIndex(int index);
    // Bound to the row's button.
    void OnPointerClick() { OnSelect.Invoke(*this); }

    void Start() override { BindButton(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Copies carry no handlers: each row binds its own button on its first frame.
    void BindButton();
    int layerIndex_ = 0;
};

class CakeLayerSelectionWindow : public engine::Cloneable<CakeLayerSelectionWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "CakeLayerSelectionWindow";
    using LayerSelectEvent = engine::Event<int>;

    engine::Ref<CakeLayerSelectionItem> itemSource;
    LayerSelectEvent OnLayerSelect;

    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnItemSelect(CakeLayerSelectionItem& item);
};
