/*
 * Setup turns a tier count and a first index into rows, and each row carries its index from then
 * on. A press travels from the button through the row's Select to the panel's OnItemSelect, which
 * passes on just the index. The way back is UpdateSelection, which compares that index with every
 * row. Awake has to come before Setup, because it empties the list of rows.
 */
#include "designer/ui/layer_selection_panel.h"

#include <engine/core/node.h>
#include <engine/ui/selectable.h>
#include <engine/core/transform.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/text.h>

#include <fmt/format.h>

void LayerSelectionPanelItem::RemapRefs(const engine::RefRemap& remap) {
    selection.Remap(remap);
    scaleNode.Remap(remap);
    label.Remap(remap);
}

// Runs after Setup has filled in layerIndex and scaleFactor, and reads each of them once: changing
// either later alters neither the label nor the scale. Indices count from 0 and labels from 1, so
// layerIndex 2 shows "3".
void LayerSelectionPanelItem::Start() {
    BindButton();
    if (engine::Node* scaled = scaleNode.get()) scaled->transform().SetLocalScale(glm::vec3(scaleFactor));
    if (engine::Text* number = label.get()) number->SetText(fmt::format("{}", layerIndex + 1));
}

void LayerSelectionPanelItem::SetSelected(bool selected) {
    if (engine::Node* marker = selection.get()) marker->SetActive(selected);
}

void LayerSelectionPanel::RemapRefs(const engine::RefRemap& remap) {
    itemSource.Remap(remap);
    content.Remap(remap);
    for (auto& item : items) item.Remap(remap);
}

void LayerSelectionPanel::Awake() {
    if (engine::Node* source = itemSource.get()) source->SetActive(false);
    items.clear();
}

// Adds to the rows already there, so the owner calls Clear first when it wants a fresh list.
// Setup(3, 0) followed by Setup(2, 3) gives five rows with indices 0 to 4. With no template or a
// count of zero or less, no row is added, but the height is still set.
void LayerSelectionPanel::Setup(int layersCount, int startIndex) {
    engine::Node* source = itemSource.get();
    for (int i = 0; source && i < layersCount; ++i) {
        engine::Node& copy = engine::Instantiate(*source, source->parent());
        copy.SetActive(true);
        // Named by position in the list, not by tier: a first row made with startIndex 3 is
        // "Item0" with layerIndex 3.
        copy.SetName(fmt::format("Item{}", items.size()));
        LayerSelectionPanelItem* row = copy.GetComponent<LayerSelectionPanelItem>();
        if (!row) {
            engine::Destroy(copy);
            continue;
        }
        row->layerIndex = startIndex + i;
        row->scaleFactor = 1.f;
        row->OnSelect.Add(this, &LayerSelectionPanel::OnItemSelect);
        items.emplace_back(row);
    }
    if (engine::RectTransform* area = content.get()) {
        glm::vec2 size = area->sizeDelta();
        // Counts all rows, not just those of this call: five rows at an itemHeight of 100 make the
        // content 500 high. The width is kept as it was.
        size.y = itemHeight * static_cast<float>(items.size());
        area->SetSizeDelta(size);
    }
}

// Destroys the rows but leaves the content's height alone; the next Setup works it out again from
// the new count.
void LayerSelectionPanel::Clear() {
    for (auto& item : items)
        if (LayerSelectionPanelItem* row = item.get()) engine::Destroy(row->node());
    items.clear();
}

// Each row is set on or off, so the previous marker needs no separate clearing. An index that no
// row carries leaves every row unmarked.
void LayerSelectionPanel::UpdateSelection(int currentIndex) {
    for (auto& item : items)
        if (LayerSelectionPanelItem* row = item.get()) row->SetSelected(row->layerIndex == currentIndex);
}

void LayerSelectionPanel::OnItemSelect(LayerSelectionPanelItem& item) { OnLayerSelect.Invoke(item.layerIndex); }

void LayerSelectionPanelItem::BindButton() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick.Add(this, &LayerSelectionPanelItem::Select);
}
