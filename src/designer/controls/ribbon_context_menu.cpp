/*
 * Binds the menu to one ribbon: SetRibbon records it with its tier index and passes it to the
 * controls, Follow re-anchors the menu on each LateUpdate, and OnRibbonChange hides it when the
 * recorded tier reports a change. Awake publishes the instance that the static HideMenu reaches;
 * OnDestroy withdraws it and the cake subscription made in Start.
 */
#include "designer/controls/ribbon_context_menu.h"

#include <engine/core/node.h>

#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "designer/controls/ribbon_controls.h"

void RibbonContextMenu::SetRibbon(CakeRibbon* value) {
    cakeRibbon = value;
    ribbonLayer = value ? value->layerIndex : -1;
    for (RibbonControls* control : std::initializer_list<RibbonControls*>{deleteButton.get(), rotateControls.get(),
                                                                          shiftControls.get(), thicnessControls.get()})
        if (control) control->SetRibbon(value);
}

void RibbonContextMenu::HideMenu() {
    if (instance_) instance_->Hide();
}

void RibbonContextMenu::Awake() { instance_ = this; }

void RibbonContextMenu::Start() {
    Hide();
    if (CakeModel* cake = CurrentCake()) {
        subscribedCake_ = cake;
        cake->OnLayerRibbonChange.Add(this, &RibbonContextMenu::OnRibbonChange);
    }
}

void RibbonContextMenu::OnDestroy() {
    // Start kept the cake it subscribed to, so the handler comes off that same object whatever
    // CurrentCake() would return by now.
    if (subscribedCake_) subscribedCake_->OnLayerRibbonChange.Remove(this, &RibbonContextMenu::OnRibbonChange);
    if (instance_ == this) instance_ = nullptr;
}

void RibbonContextMenu::RemapRefs(const engine::RefRemap& remap) {
    ContextMenu::RemapRefs(remap);
    deleteButton.Remap(remap);
    rotateControls.Remap(remap);
    shiftControls.Remap(remap);
    thicnessControls.Remap(remap);
}

bool RibbonContextMenu::Follow() {
    if (!cakeRibbon) return false;
    const glm::vec3 anchor = cakeRibbon->snap ? cakeRibbon->snap->transform().position() : cakeRibbon->transform().position();
    PlaceAt(anchor);
    SetCalloutShown(true);
    // World up as it appears on screen from the anchor; the shift control measures its drag along
    // this angle.
    if (shiftControls) shiftControls->SetAngle(ScreenAngle(anchor, anchor + glm::vec3(0.f, 1.f, 0.f)));
    return true;
}

void RibbonContextMenu::OnRibbonChange(int layerIndex) {
    if (layerIndex == ribbonLayer) Hide();
}
