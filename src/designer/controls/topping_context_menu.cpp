/*
 * Ties the menu to one selected topping. SetTopping passes it to both controls and keeps its tier
 * index, Show makes the panel visible, and Follow moves it to the topping from LateUpdate. The
 * cake's change event hides the menu when the reported tier is the stored one.
 */
#include "designer/controls/topping_context_menu.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "designer/controls/topping_controls.h"

void ToppingContextMenu::SetTopping(CakeTopping* value) {
    cakeTopping = value;
    toppingLayer = value ? value->layerIndex : -1;
    for (ToppingControls* control : std::initializer_list<ToppingControls*>{deleteButton.get(), rotateControls.get()})
        if (control) control->SetTopping(value);
}

void ToppingContextMenu::Show() {
    isShown_ = true;
    if (content) {
        content->alpha = 1.f;
        content->interactable = true;
        content->blocksRaycasts = true;
    }
}

void ToppingContextMenu::HideMenu() {
    if (instance_) instance_->Hide();
}

void ToppingContextMenu::Awake() { instance_ = this; }

void ToppingContextMenu::Start() {
    Hide();
    if (CakeModel* cake = CurrentCake()) {
        // Kept so that OnDestroy unsubscribes from this same cake, even if CurrentCake() gives
        // another one by then.
        subscribedCake_ = cake;
        cake->OnLayerToppingChange.Add(this, &ToppingContextMenu::OnToppingChange);
    }
}

void ToppingContextMenu::OnDestroy() {
    if (subscribedCake_) subscribedCake_->OnLayerToppingChange.Remove(this, &ToppingContextMenu::OnToppingChange);
    // If another menu has since taken the pointer in its Awake, it stays registered.
    if (instance_ == this) instance_ = nullptr;
}

void ToppingContextMenu::RemapRefs(const engine::RefRemap& remap) {
    ContextMenu::RemapRefs(remap);
    deleteButton.Remap(remap);
    rotateControls.Remap(remap);
}

bool ToppingContextMenu::Follow() {
    if (!cakeTopping) return false;
    // Without a snap point the topping's own position is used.
    PlaceAt(cakeTopping->snap ? cakeTopping->snap->transform().position() : cakeTopping->transform().position());
    SetCalloutShown(true);
    return true;
}

void ToppingContextMenu::OnToppingChange(int layerIndex) {
    if (layerIndex == toppingLayer) Hide();
}
