#pragma once
// TemplateSelectionPanel: one button per cake template of the item catalogue,
// each with the template's picture; a press stores the template and reports
// it. Buttons are copies of a hidden template inside the panel.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

#include "cake/template_data.h"

namespace engine {
class Button;
class Node;
class UiImage;
}  // namespace engine

class TemplateSelectionPanelItem : public engine::Cloneable<TemplateSelectionPanelItem> {
  public:
    engine::Event<TemplateSelectionPanelItem&> OnSelect;
    std::shared_ptr<const TemplateData> templateData;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Node> selection;

    bool selected() const { return selected_; }
    void SetSelected(bool value);
    // Bound to the button.
    void OnClick() { OnSelect.Invoke(*this); }

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Copies carry no handlers: each row binds its own button on its first frame.
    void BindButton();
    bool selected_ = false;
};

class TemplateSelectionPanel : public engine::Cloneable<TemplateSelectionPanel> {
  public:
    engine::Event<> OnConfirmSelection;
    std::vector<engine::Ref<TemplateSelectionPanelItem>> items;
    engine::Ref<engine::Node> itemSource;
    std::shared_ptr<const TemplateData> selectedTemplate;
    engine::Ref<engine::Button> confirmButton;

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void AddItem(std::shared_ptr<const TemplateData> data);
    void OnItemSelect(TemplateSelectionPanelItem& item);
};
