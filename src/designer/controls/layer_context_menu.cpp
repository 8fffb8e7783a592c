/*
 * Passes the primary tier and the tier list on to the menu's controls, and between Start and
 * OnDestroy listens to the cake for deleted or rebuilt tiers, so that the controls are not left
 * with a primary tier that has gone.
 */
#include "designer/controls/layer_context_menu.h"

#include <engine/core/node.h>

#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"

void LayerContextMenu::SetLayer(CakeLayer* value) {
    layer = value;
    for (auto& control : layerControls)
        if (control) control->SetLayer(value);
}

void LayerContextMenu::SetLayers(LayerList* value) {
    layers = value;
    for (auto& control : layerControls)
        if (control) control->SetLayers(value);
}

void LayerContextMenu::HideMenu() {
    if (instance_) instance_->Hide();
}

void LayerContextMenu::Start() {
    instance_ = this;
    Hide();
    if (CakeModel* cake = CurrentCake()) {
        subscribedCake_ = cake;
        cake->OnLayerDelete.Add(this, &LayerContextMenu::OnLayerGone);
        cake->OnLayerReload.Add(this, &LayerContextMenu::OnLayerGone);
    }
}

void LayerContextMenu::OnDestroy() {
    // Unsubscribes from the cake remembered in Start, as CurrentCake() may give another one by
    // now.
    if (subscribedCake_) {
        subscribedCake_->OnLayerDelete.Remove(this, &LayerContextMenu::OnLayerGone);
        subscribedCake_->OnLayerReload.Remove(this, &LayerContextMenu::OnLayerGone);
    }
    // A later menu's Start may have taken the slot, and then it must keep it.
    if (instance_ == this) instance_ = nullptr;
}

void LayerContextMenu::RemapRefs(const engine::RefRemap& remap) {
    ContextMenu::RemapRefs(remap);
    for (auto& control : layerControls) control.Remap(remap);
}

bool LayerContextMenu::Follow() {
    if (!layer) return false;
    PlaceAt(layer->transform().position());
    SetCalloutShown(true);
    return true;
}

void LayerContextMenu::OnLayerGone(CakeLayer* gone) {
    // Events about other tiers leave the menu open.
    if (!gone || gone != layer.get()) return;
    SetLayer(nullptr);
    Hide();
}
