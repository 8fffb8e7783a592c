/*
 * Keeps helper objects in step with what they describe. The icon holder follows its image's
 * geometry event, the overlays follow key presses, and the screen labels are filled in each time
 * the panel is enabled.
 */
#include "app/ui/dropdown_helpers.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "platform/device.h"
#include "platform/platform.h"

void UIDropdownIcon::Start() {
    if (auto* image = iconImage.get()) image->OnGeometryChanged.Add(this, &UIDropdownIcon::OnGeometry);
    UpdateIcon();
}

void UIDropdownIcon::OnDestroy() {
    if (auto* image = iconImage.get()) image->OnGeometryChanged.Remove(this, &UIDropdownIcon::OnGeometry);
}

void UIDropdownIcon::UpdateIcon() {
    auto* holder = iconObject.get();
    if (!holder) return;
    auto* image = iconImage.get();
    // The holder shows only when the image exists, has a sprite and its own node is switched on.
    holder->SetActive(image && image->sprite() && image->node().activeSelf());
}

void CrossAndrGridToggle::Start() {
    if (auto* g = gridObj.get()) g->SetActive(false);
    if (auto* c = crossObj.get()) c->SetActive(false);
}

void CrossAndrGridToggle::Flip(engine::Node* shown, engine::Node* other) {
    if (!shown) return;
    const bool wasShown = shown->activeSelf();
    shown->SetActive(!wasShown);
    if (other) other->SetActive(false);
    // The interface is the opposite of the overlay. Pressing the grid key while the cross shows
    // swaps the overlays and keeps the interface hidden; pressing it again hides the grid and
    // brings the interface back.
    if (auto* ui = sceneUI.get()) ui->SetActive(wasShown);
}

void CrossAndrGridToggle::Update() {
    const auto& input = engine::Engine::Get().input();
    if (input.GetKeyDown(gridToggleKey)) {
        // If both keys go down in one frame, the grid wins.
        Flip(gridObj.get(), crossObj.get());
    } else if (input.GetKeyDown(crossToggleKey)) {
        Flip(crossObj.get(), gridObj.get());
    }
}

void ScreenParamsPanel::OnEnable() {
    // Without a platform the labels keep their text.
    if (!platform::Platform::Exists()) return;
    const auto& device = platform::Platform::Get().device();
    const auto size = device.screenSize();
    const auto safe = device.safeArea();
    if (auto* l = labelScreenSize.get()) l->SetText(fmt::format("{}x{}", size.x, size.y));
    if (auto* l = labelSafeArea.get())
        l->SetText(fmt::format("x:{}, w:{}\ny:{}, h:{}", safe.x, safe.width, safe.y, safe.height));
}
