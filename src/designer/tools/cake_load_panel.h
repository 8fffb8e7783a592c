#pragma once
// CakeLoadPanel: a plain list of the saved cakes, oldest first, for the random
// challenge scene: a row loads its cake or, after a confirmation, asks for it
// to be deleted. Either answer empties and hides the panel; Setup fills it
// again. The panel reports; its owner loads or deletes.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

#include "designer/tools/cake_entry.h"

namespace engine {
class UiImage;
class Text;
class Button;
}  // namespace engine

class CakeLoadPanelItem : public engine::Cloneable<CakeLoadPanelItem> {
  public:
    engine::Event<CakeLoadPanelItem&> OnSelect;
    engine::Event<CakeLoadPanelItem&> OnDelete;
    engine::Ref<engine::UiImage> previewImage;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> dateLabel;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> deleteButton;
    std::shared_ptr<CakeEntry> cakeEntry;

    void Select() { OnSelect.Invoke(*this); }
    void Delete() { OnDelete.Invoke(*this); }

    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class CakeLoadPanel : public engine::Cloneable<CakeLoadPanel> {
  public:
    engine::Event<const CakeEntry&> OnCakeSelect;
    engine::Event<const CakeEntry&> OnCakeDelete;
    engine::Ref<CakeLoadPanelItem> itemSource;
    std::vector<engine::Ref<CakeLoadPanelItem>> items;

    // Shows the panel with one row per saved cake.
    void Setup();
    void Hide();

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnItemSelect(CakeLoadPanelItem& item);
    void OnItemDelete(CakeLoadPanelItem& item);
    void ClearItems();
};
