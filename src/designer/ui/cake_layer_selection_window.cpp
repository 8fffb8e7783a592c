/*
 * Lists the tiers of the current editor's cake by cloning a row template, and turns a press on a
 * row into a tier index. The index is stored on the row by SetLayerIndex, comes back with the row
 * through OnSelect, and leaves the window through OnLayerSelect. Rows are made once, in Start, so
 * they show the number of tiers at that moment.
 */
#include "designer/ui/cake_layer_selection_window.h"

#include <engine/core/node.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <fmt/format.h>

#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"

void CakeLayerSelectionItem::SetLayerIndex(int index) {
    layerIndex_ = index;
    // The number shown is the index itself, counted from zero: the first row reads "Layer0".
    if (engine::Text* text = label.get()) text->SetText(fmt::format("Layer{}", index));
}

void CakeLayerSelectionWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    itemSource.Remap(remap);
}

void CakeLayerSelectionWindow::Awake() {
    CenterWindow::Awake();
    if (CakeLayerSelectionItem* source = itemSource.get()) source->node().SetActive(false);
}

void CakeLayerSelectionWindow::Start() {
    CakeLayerSelectionItem* source = itemSource.get();
    CakeEditorBase* editor = CakeEditorBase::instanse();
    CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
    // Without a template, an editor or a cake the window still opens, with no rows.
    if (!source || !cake) return;
    for (int i = 0; i < cake->LayersCount(); ++i) {
        engine::Node& copy = engine::Instantiate(source->node(), source->node().parent());
        CakeLayerSelectionItem* row = copy.GetComponent<CakeLayerSelectionItem>();
        row->SetLayerIndex(i);
        copy.SetActive(true);
        row->OnSelect.Add(this, &CakeLayerSelectionWindow::OnItemSelect);
    }
}

void CakeLayerSelectionWindow::OnItemSelect(CakeLayerSelectionItem& item) {
    OnLayerSelect.Invoke(item.LayerIndex());
    Close();
}

void CakeLayerSelectionItem::RemapRefs(const engine::RefRemap& remap) { label.Remap(remap); }

void CakeLayerSelectionItem::BindButton() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick.Add(this, &CakeLayerSelectionItem::OnPointerClick);
}
