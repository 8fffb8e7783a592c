/*
 * Gives the designer's modes their common ground: null-tolerant access to the widgets and the
 * current cake, the tab indicator and the search. SetSearch ties the input field to the mode; from
 * then on typed text goes through OnSearchText to the mode's RunSearchFilter, which can hand its
 * finds to ShowResults for the second strip. A mode must call SetSearch with false before it goes
 * away, because the subscriptions hold a pointer to it.
 */
#include "designer/modes/cake_edit_mode.h"

#include <engine/core/node.h>
#include <engine/text/unicode.h>
#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <limits>

#include "cake/cake_info.h"
#include "cake/item_defs.h"
#include "designer/inventory.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/modes/edit_mode_widgets.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

CakeEditMode::CakeEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : editor(editor), widgets_(widgets) {}

void CakeEditMode::NotifyEditor() { editor.OnCakeEditing(); }

// Null without widgets as well as when this one widget is missing, so callers test the result of
// each such accessor before use.
EditModePanel* CakeEditMode::ModePanel() const { return widgets_ ? widgets_->editModePanel.get() : nullptr; }
EditModePanel* CakeEditMode::SubModePanel() const { return widgets_ ? widgets_->editSubModePanel.get() : nullptr; }
engine::Node* CakeEditMode::LayersButtons() const { return widgets_ ? widgets_->layersButtons.get() : nullptr; }
engine::Node* CakeEditMode::LayersSelector() const { return widgets_ ? widgets_->layerSelectorObj.get() : nullptr; }
engine::InputField* CakeEditMode::SearchField() const { return widgets_ ? widgets_->searchInputField.get() : nullptr; }
engine::CanvasGroup* CakeEditMode::SearchGroup() const { return widgets_ ? widgets_->searchInputCanvasGroup.get() : nullptr; }
CakeModel* CakeEditMode::Model() const { return editor.cakeModel.get(); }

// Looked up on the present model's node at every call, so a model swapped in the editor brings its
// own controller.
CakeTouchController* CakeEditMode::TouchController() const {
    CakeModel* model = Model();
    return model ? model->node().GetComponent<CakeTouchController>() : nullptr;
}

CakeLayer* CakeEditMode::CurrentLayer() const {
    CakeModel* model = Model();
    return model ? model->GetLayer(model->LayerIndex()) : nullptr;
}

LayerInfo* CakeEditMode::CurrentLayerInfo() const {
    CakeLayer* layer = CurrentLayer();
    return layer ? layer->layerInfo.get() : nullptr;
}

CakeEditHistory* CakeEditMode::History() const { return editor.history.get(); }

void CakeEditMode::SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void CakeEditMode::ShowLayersSelectorForManyTiers() {
    CakeModel* model = Model();
    SetShown(LayersSelector(), model && model->LayersCount() > 1);
}

// Without evaluateVisibility the last answer in indicatorShown_ is reused and only type and shape
// are refreshed. With it, tiers Round, Round, Square show the indicator, while Round, Round or a
// single tier hide it.
void CakeEditMode::SetModeIndicator(EditModeType type, const std::string& shape, bool evaluateVisibility) {
    if (!widgets_ || !widgets_->setModeIndicator) return;
    if (evaluateVisibility) {
        indicatorShown_ = false;
        CakeModel* model = Model();
        if (model && model->cakeInfo && model->LayersCount() > 1) {
            const auto& tiers = model->cakeInfo->layerInfos;
            for (const auto& t : tiers)
                if (t && tiers.front() && t->shape != tiers.front()->shape) indicatorShown_ = true;
        }
    }
    widgets_->setModeIndicator(type, "Constructor/Shape/" + shape, indicatorShown_);
}

void CakeEditMode::HideModeIndicator(EditModeType type) {
    indicatorShown_ = false;
    if (widgets_ && widgets_->setModeIndicator) widgets_->setModeIndicator(type, "", false);
}

std::string CakeEditMode::SearchText() const {
    engine::InputField* field = SearchField();
    return field ? field->text() : std::string();
}

// Can be called repeatedly in either state: old subscriptions are removed before new ones are
// made, so a repeated call does not make one keystroke run the filter twice.
void CakeEditMode::SetSearch(bool on, bool kindToggle, SearchKind kind) {
    searchActive = on;
    if (engine::CanvasGroup* group = SearchGroup()) {
        group->alpha = on ? 1.f : 0.f;
        group->interactable = on;
        group->blocksRaycasts = on;
    }
    engine::InputField* field = SearchField();
    if (field && searchSubscription_) field->OnValueChanged.Remove(searchSubscription_);
    searchSubscription_ = {};
    if (on && field) searchSubscription_ = field->OnValueChanged.Add([this](const std::string& t) { OnSearchText(t); });
    if (EditModeWidgets* w = widgets_) {
        if (engine::RectTransform* r = w->editSubModeRect.get()) r->SetAnchoredPosition({r->anchoredPosition().x, on ? kSubStripSearchY : kSubStripY});
        engine::Button* toggle = w->searchModesButon.get();
        if (toggle && kindSubscription_) toggle->OnClick.Remove(kindSubscription_);
        kindSubscription_ = {};
        if (toggle) toggle->node().SetActive(on && kindToggle);
        if (on && kindToggle && toggle) kindSubscription_ = toggle->OnClick.Add([this] { OnKindToggleClick(); });
        // By-name search disables the tags button, so leaving the search, or searching without the
        // switch, has to enable it again.
        if (on && kindToggle)
            UpdateKindToggle(kind);
        else if (w->tagsListButton)
            w->tagsListButton->SetInteractable(true);
    }
    if (!on) HideTagsList();
    // The field may still hold text from before, and no change event will come for it, so the
    // filter is run by hand.
    if (on) RunSearchFilter(SearchText());
}

void CakeEditMode::UpdateKindToggle(SearchKind kind) {
    if (!widgets_) return;
    if (widgets_->modesButtonLabel) widgets_->modesButtonLabel->SetText(kind == SearchKind::ByName ? "N" : "T");
    if (widgets_->tagsListButton) widgets_->tagsListButton->SetInteractable(kind == SearchKind::ByTags);
}

// Case is ignored. For "re" the titles Green, Red and Retro match at 1, 0 and 0: Red displaces
// Green by position, and Retro loses the tie because it sorts after Red. The result points into
// `tags`, so that vector must outlive its use.
const TagDef* CakeEditMode::ChooseTag(const std::string& text, const std::vector<TagDef>& tags) {
    const std::string needle = engine::ToLower(text);
    // An empty text would be found at position 0 of every title and choose a tag nobody typed.
    if (needle.empty()) return nullptr;
    const TagDef* best = nullptr;
    size_t bestAt = std::numeric_limits<size_t>::max();
    for (const auto& tag : tags) {
        const size_t at = engine::ToLower(tag.title).find(needle);
        if (at == std::string::npos) continue;
        if (!best || at < bestAt || (at == bestAt && engine::CollationCompare(tag.title, best->title) < 0)) {
            best = &tag;
            bestAt = at;
        }
    }
    return best;
}

void CakeEditMode::ShowResults(const std::vector<std::shared_ptr<InventoryItemInfo>>& results, const std::string& type, bool unfold,
                               const InventoryItemInfo* current) {
    EditModePanel* strip = SubModePanel();
    if (!strip) return;
    if (results.empty()) {
        strip->Clear();
        strip->SetActive(false);
        return;
    }
    // Setup has to come first, since the selection and the scroll look for `current` among the
    // items it was given.
    strip->Setup(results, type, unfold);
    strip->UpdateSelection(current);
    strip->FocusScrollOnItem(strip->GetItem(current));
    strip->SetActive(true);
}

void CakeEditMode::FillTagsList(const std::vector<const TagDef*>& tags) {
    if (widgets_ && widgets_->fillTagsList) widgets_->fillTagsList(tags);
}

void CakeEditMode::HideTagsList() {
    if (widgets_ && widgets_->hideTagsList) widgets_->hideTagsList();
}
