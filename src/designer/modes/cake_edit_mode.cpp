#include "designer/modes/cake_edit_mode.h"

#include <engine/core/node.h>

#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/modes/edit_mode_widgets.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

CakeEditMode::CakeEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : editor(editor), widgets_(widgets) {}

void CakeEditMode::NotifyEditor() { editor.OnCakeEditing(); }

EditModePanel* CakeEditMode::ModePanel() const { return widgets_ ? widgets_->editModePanel.get() : nullptr; }
EditModePanel* CakeEditMode::SubModePanel() const { return widgets_ ? widgets_->editSubModePanel.get() : nullptr; }
engine::Node* CakeEditMode::LayersButtons() const { return widgets_ ? widgets_->layersButtons.get() : nullptr; }
engine::Node* CakeEditMode::LayersSelector() const { return widgets_ ? widgets_->layerSelectorObj.get() : nullptr; }
engine::InputField* CakeEditMode::SearchField() const { return widgets_ ? widgets_->searchInputField.get() : nullptr; }
engine::CanvasGroup* CakeEditMode::SearchGroup() const { return widgets_ ? widgets_->searchInputCanvasGroup.get() : nullptr; }
CakeModel* CakeEditMode::Model() const { return editor.cakeModel.get(); }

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
