/*
 * Fills a panel with one button per entry of Datas::templates and reports the one pressed. The
 * panel copies a template node, gives the copy its data and subscribes to its OnSelect; the item
 * binds its own button and loads its picture when it starts. A press travels from the button
 * through the item's OnSelect to the panel, which stores the template and raises
 * OnConfirmSelection.
 */
#include "designer/ui/template_selection_panel.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>

#include <fmt/format.h>

#include "cake/datas.h"

void TemplateSelectionPanelItem::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    selection.Remap(remap);
}

void TemplateSelectionPanelItem::Start() {
    BindButton();
    // The panel sets templateData right after copying the node; it must be there by now, as the
    // picture's path is built from its id. An id of "round" gives "CakeEditor/Template/round". If
    // no texture loads, the icon keeps its sprite.
    if (engine::UiImage* image = icon.get(); image && templateData) {
        const std::string path = "CakeEditor/Template/" + templateData->id;
        if (auto texture = engine::Engine::Get().resources().LoadTexture(path))
            image->SetSprite(engine::Sprite::Create(std::move(texture), {}, path));
    }
    // SetSelected does nothing when the value is unchanged, so the marker's first state has to be
    // applied here.
    if (engine::Node* marker = selection.get()) marker->SetActive(selected_);
}

void TemplateSelectionPanelItem::SetSelected(bool value) {
    if (value == selected_) return;
    selected_ = value;
    if (engine::Node* marker = selection.get()) marker->SetActive(value);
}

void TemplateSelectionPanel::RemapRefs(const engine::RefRemap& remap) {
    for (auto& item : items) item.Remap(remap);
    itemSource.Remap(remap);
    confirmButton.Remap(remap);
}

void TemplateSelectionPanel::Start() {
    if (engine::Node* source = itemSource.get()) source->SetActive(false);
    if (engine::Button* confirm = confirmButton.get()) {
        confirm->SetInteractable(false);
        confirm->OnClick.Add([this] { OnConfirmSelection.Invoke(); }, this);
        confirm->node().SetActive(false);
    }
    for (const auto& data : Datas::templates) AddItem(data);
}

void TemplateSelectionPanel::AddItem(std::shared_ptr<const TemplateData> data) {
    engine::Node* source = itemSource.get();
    if (!source) return;
    engine::Node& copy = engine::Instantiate(*source, source->parent());
    copy.SetActive(true);
    // Numbered by the items already listed: the first copy is item_0, the next item_1.
    copy.SetName(fmt::format("item_{}", items.size()));
    TemplateSelectionPanelItem* item = copy.GetComponent<TemplateSelectionPanelItem>();
    if (!item) return;
    item->templateData = std::move(data);
    item->OnSelect.Add(this, &TemplateSelectionPanel::OnItemSelect);
    item->SetSelected(false);
    items.emplace_back(item);
}

void TemplateSelectionPanel::OnItemSelect(TemplateSelectionPanelItem& item) {
    // Stored before the event, which carries no argument: listeners read the choice from
    // selectedTemplate.
    selectedTemplate = item.templateData;
    OnConfirmSelection.Invoke();
}

void TemplateSelectionPanelItem::BindButton() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick.Add(this, &TemplateSelectionPanelItem::OnClick);
}
