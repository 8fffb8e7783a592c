/*
 * Turns presses, drags and clicks into edits of the selected ribbon. For turning and shifting, the
 * press hides the menu and shows a drag icon, the drag moves just the live part, and the release
 * compares the outcome with the tier's layerInfo, registers an undo step and then stores the new
 * value. The thickness switch and the delete button have no drag and write layerInfo at once.
 */
#include "designer/controls/ribbon_controls.h"

#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>

#include "cake/datas.h"
#include "cake/live/cake_layer.h"
#include "cake/live/tier_parts.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/ribbon_context_menu.h"
#include "designer/history/history_extensions.h"

namespace {
// Null when there is no editor or it holds no history; a finished turn or shift is then still
// stored, without an undo step.
CakeEditHistory* History() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->history.get() : nullptr;
}
}  // namespace

CakeLayer* TierOf(const engine::Component* part) { return part ? part->GetComponentInParent<CakeLayer>(true) : nullptr; }

// Turn.

void RibbonRotateControls::OnButtonDown() {
    // A refused press leaves isDown false, which makes the drag and release that follow do
    // nothing.
    if (!cakeRibbon || !cakeRibbon->rotateNode) return;
    isDown = true;
    drag::SetMenuVisible(contextMenu.get(), false);
    drag::ShowIcon("Rotate");
    touchPos = drag::PointerPosition();
}

void RibbonRotateControls::OnDrag() {
    if (!isDown) return;
    const glm::vec3 pointer = drag::PointerPosition();
    const drag::Angles a = drag::Between(touchPos, pointer);
    // Moves on with the pointer, so the next call measures just the movement since this one and
    // the small turns add up on the node.
    touchPos = pointer;
    if (!cakeRibbon || !cakeRibbon->rotateNode) return;
    engine::Transform& node = cakeRibbon->rotateNode->transform();
    node.Rotate(glm::vec3(0.f, 1.f, 0.f), drag::kGain * a.h, engine::Space::Self);
    cakeRibbon->rotationAngle = node.localEulerAngles().y;
}

void RibbonRotateControls::OnButtonUp() {
    // The menu and icon are restored before the ribbon is looked at, so they recover even if the
    // ribbon went away during the drag.
    if (!isDown) return;
    isDown = false;
    drag::SetMenuVisible(contextMenu.get(), true);
    drag::HideIcon("Rotate");
    if (!cakeRibbon || !cakeRibbon->rotateNode) return;
    CakeLayer* tier = TierOf(cakeRibbon.get());
    if (!tier || !tier->layerInfo) return;
    const float angle = cakeRibbon->rotateNode->transform().localEulerAngles().y;
    if (angle == tier->layerInfo->ribbonAngle) return;
    // layerInfo still holds the angle from before the drag, so the undo step has to be registered
    // ahead of the assignment below.
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterRibbonRotating(*h, tier->layerIndex, tier->layerInfo->ribbonAngle, angle);
    tier->layerInfo->ribbonAngle = angle;
    tier->UpdateRibbonProperties();
}

// Height.

void RibbonShiftControls::SetAngle(float radians) {
    // The menu's Follow sends the angle on every call; an unchanged one stops here and leaves the
    // icon's transform alone.
    if (radians == angle_) return;
    angle_ = radians;
    // The icon is drawn for an upward direction: 90 degrees gives a turn of 0, while an angle of 0
    // gives -90.
    if (icon) icon->transform().SetLocalEulerAngles({0.f, 0.f, radians * drag::kDegreesPerRadian - 90.f});
}

void RibbonShiftControls::SetRibbon(CakeRibbon* value) {
    RibbonControls::SetRibbon(value);
    if (!value) return;
    // A ribbon the catalogue no longer knows stays where it is.
    if (auto def = Datas::GetRibbonById(value->ribbonId))
        shiftRange = def->heightOffset;
    else
        shiftRange = Tortavia::Range2{value->heightOffset, value->heightOffset};
}

void RibbonShiftControls::OnButtonDown() {
    if (!cakeRibbon) return;
    isDown = true;
    drag::SetMenuVisible(contextMenu.get(), false);
    drag::ShowIcon("Shift");
    touchPos = drag::PointerPosition();
}

void RibbonShiftControls::OnDrag() {
    if (!isDown) return;
    const glm::vec3 pointer = drag::PointerPosition();
    const float d = drag::Shift(drag::Between(touchPos, pointer), angle_);
    touchPos = pointer;
    if (!cakeRibbon) return;
    // Overshoot is dropped, not saved up. With a range of 0 to 0.5 and an offset of 0.4, a step of
    // 0.3 stops at 0.5, and a following step of -0.1 brings it straight back to 0.4.
    cakeRibbon->heightOffset = shiftRange.Clamp(cakeRibbon->heightOffset + d);
    if (cakeRibbon->scaleNode) cakeRibbon->scaleNode->transform().SetLocalPosition({0.f, cakeRibbon->heightOffset, 0.f});
}

void RibbonShiftControls::OnButtonUp() {
    if (!isDown) return;
    isDown = false;
    drag::SetMenuVisible(contextMenu.get(), true);
    drag::HideIcon("Shift");
    if (!cakeRibbon) return;
    CakeLayer* tier = TierOf(cakeRibbon.get());
    if (!tier || !tier->layerInfo) return;
    const float offset = cakeRibbon->heightOffset;
    if (offset == tier->layerInfo->ribbonOffset) return;
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterRibbonMoving(*h, tier->layerIndex, tier->layerInfo->ribbonOffset, offset);
    tier->layerInfo->ribbonOffset = offset;
}

void RibbonShiftControls::RemapRefs(const engine::RefRemap& remap) {
    RibbonControls::RemapRefs(remap);
    icon.Remap(remap);
}

// Thickness.

void RibbonThicnessControls::SetRibbon(CakeRibbon* value) {
    RibbonControls::SetRibbon(value);
    UpdateIcon();
}

void RibbonThicnessControls::UpdateIcon() {
    // Having no ribbon counts as not ignoring, so the disabled picture or glyph is shown.
    const bool ignoring = cakeRibbon && cakeRibbon->ignoreThickness;
    if (iconImage) iconImage->SetSprite(ignoring ? enabledSprite : disabledSprite);
    if (iconText) iconText->SetText(ignoring ? enabledGlyph : disabledGlyph);
}

void RibbonThicnessControls::OnClick() {
    if (cakeRibbon) {
        if (CakeLayer* tier = TierOf(cakeRibbon.get()); tier && tier->layerInfo) {
            tier->layerInfo->ribbonIgnoreThickness = !tier->layerInfo->ribbonIgnoreThickness;
            tier->UpdateRibbonProperties();
        }
    }
    // The icon follows the live ribbon's flag, not layerInfo, so it is refreshed after
    // UpdateRibbonProperties has run.
    UpdateIcon();
}

void RibbonThicnessControls::RemapRefs(const engine::RefRemap& remap) {
    RibbonControls::RemapRefs(remap);
    iconImage.Remap(remap);
    iconText.Remap(remap);
}

// Delete.

void RibbonDeleteButton::OnClick() {
    CakeLayer* tier = TierOf(cakeRibbon.get());
    if (tier && tier->layerInfo && CakeEditorBase::instanse()) {
        LayerInfo& info = *tier->layerInfo;
        // Must come before the resets: info is a reference to the tier's own description, and the
        // undo step takes the old angle and offset from it. The 0 is the new ribbon id.
        if (CakeEditHistory* h = History())
            HistoryExtensions::RegisterRibbonChange(*h, tier->layerIndex, cakeRibbon->ribbonId, 0, info.ribbonAngle, info.ribbonOffset);
        info.ribbonId = 0;
        info.ribbonAngle = 0.f;
        info.ribbonOffset = 0.f;
        info.ribbonIgnoreThickness = false;
        info.ResetRibbonColors();
        tier->RefreshRibbon();
    }
    // Runs even when no tier was found and nothing was removed.
    RibbonContextMenu::HideMenu();
}
