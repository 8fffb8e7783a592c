/*
 * Turns drags and clicks in the topping menu into edits of the tier. A drag turns only the live
 * topping; OnButtonUp then records the step, stores the angle in the tier's description and
 * updates the tier. Deleting records the step, sets the topping id to 0 and refreshes the tier.
 * Without a history the rotation still applies, but leaves no undo step.
 */
#include "designer/controls/topping_controls.h"

#include <engine/core/node.h>

#include "cake/live/cake_layer.h"
#include "cake/live/tier_parts.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/ribbon_controls.h"
#include "designer/controls/topping_context_menu.h"
#include "designer/history/history_extensions.h"

namespace {
CakeEditHistory* History() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->history.get() : nullptr;
}
}  // namespace

void ToppingRotateControls::OnButtonDown() {
    if (!cakeTopping) return;
    isDown = true;
    drag::SetMenuVisible(contextMenu.get(), false);
    drag::ShowIcon("Rotate");
    touchPos = drag::PointerPosition();
}

void ToppingRotateControls::OnDrag() {
    if (!isDown) return;
    const glm::vec3 pointer = drag::PointerPosition();
    const drag::Angles a = drag::Between(touchPos, pointer);
    // Moved along on each drag, so every turn covers only the distance since the last one.
    touchPos = pointer;
    if (!cakeTopping) return;
    engine::Transform& t = cakeTopping->transform();
    t.Rotate(glm::vec3(0.f, 1.f, 0.f), drag::kGain * a.h, engine::Space::Self);
    cakeTopping->rotationAngle = t.localEulerAngles().y;
}

void ToppingRotateControls::OnButtonUp() {
    if (!isDown) return;
    isDown = false;
    drag::SetMenuVisible(contextMenu.get(), true);
    drag::HideIcon("Rotate");
    if (!cakeTopping) return;
    CakeLayer* tier = TierOf(cakeTopping.get());
    if (!tier || !tier->layerInfo) return;
    const float angle = cakeTopping->transform().localEulerAngles().y;
    // A drag that ends at the stored angle records nothing.
    if (angle == tier->layerInfo->toppingAngle) return;
    // Recorded before the assignment below, while toppingAngle still holds the old value: turning
    // from 30 to 75 records 30 and 75.
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterToppingRotating(*h, tier->layerIndex, tier->layerInfo->toppingAngle, angle);
    tier->layerInfo->toppingAngle = angle;
    tier->UpdateToppingProperties();
}

void ToppingDeleteButton::OnClick() {
    CakeLayer* tier = TierOf(cakeTopping.get());
    if (tier && tier->layerInfo && CakeEditorBase::instanse()) {
        LayerInfo& info = *tier->layerInfo;
        // The id and angle must be read before the topping is cleared, or undo would have nothing
        // to restore.
        if (CakeEditHistory* h = History())
            HistoryExtensions::RegisterToppingChange(*h, tier->layerIndex, cakeTopping->toppingId, 0, cakeTopping->rotationAngle);
        info.toppingId = 0;
        info.ResetToppingColors();
        tier->RefreshTopping();
    }
    ToppingContextMenu::HideMenu();
}
