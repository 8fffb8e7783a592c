// Tier touches: selecting tiers for the tier menu and turning a tapped tier
// into the active shape (one whole-cake undo step), and the plain tier pick
// that makes a tapped tier the current one.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/physics/physics_world.h>
#include <engine/render/screen.h>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/template_data.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/inventory.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/touch_tags.h"

// Either reshapes the pressed tier at once or remembers it in touchedLayer, for a hold or a tap to
// select later.
void CakeTouchController::ProcessLayerShapeEdit() {
    const Pointer p = ReadPointer();
    // Over the UI the whole step waits, a release too.
    if (p.overUi) return;
    if (!isDown && p.pressed) {
        isDown = true;
        downTime = engine::Engine::Get().clock().time();
        touchPosition = p.position;
        HideLayerContextMenu();
        const auto hits = CastAll(p.position);
        if (const engine::RaycastHit* hit = touch_tags::First(hits, touch_tags::kTierBody)) {
            if (CakeLayer* layer = touch_tags::Owner<CakeLayer>(*hit); layer && layer->layerInfo) {
                // While multiselection is on, or with no active shape, a press never reshapes; the
                // tier is remembered for selection instead.
                if (isActive_ && !isMultiselectionEnabled && !activeShape.empty() && layer->layerInfo->shape != activeShape) {
                    // touchedLayer stays null on this path, so holding on after a reshape cannot
                    // start multiselection.
                    ChangeLayerShape(*layer);
                    ClearLayersSelection();
                } else {
                    touchedLayer = layer;
                }
            }
        }
    }
    if (!isDown) return;
    if (p.held && !p.released) {
        UpdateDrag(p);
        if (!isDrag && isMultiselectionAvailable_ && !isMultiselectionEnabled && HoldElapsed() && touchedLayer &&
            !IsSelcted(*touchedLayer)) {
            AddLayerToSelection(*touchedLayer);
            EnableMultiselection();
            // Clears isDown, so the release that ends this hold returns early and does not toggle
            // the tier just selected back off.
            StopLayerTouch();
        }
        return;
    }
    if (!p.released) return;
    // A press that reshaped a tier or became a drag is not a tap and leaves the selection alone.
    if (!isLayerShapeChanged && !isDrag) {
        CakeLayer* tapped = touchedLayer.get();
        if (isMultiselectionEnabled) {
            if (!tapped)
                ClearLayersSelection();
            else if (IsSelcted(*tapped))
                RemoveLayerFromSelection(*tapped);
            else
                AddLayerToSelection(*tapped);
        } else {
            // Clearing first keeps a single selection: a tap on a tier leaves just that tier, a
            // tap on nothing leaves none.
            ClearLayersSelection();
            if (tapped) AddLayerToSelection(*tapped);
        }
    }
    // Pruned before the test, so the menu opens only if something is left. This also brings back
    // the menu the press hid when the touch was a drag.
    Prune(selectedLayers);
    if (!selectedLayers.empty()) ShowContextMenuForSelectedLayers();
    StopLayerTouch();
}

// Shared end of a touch for both the hold and the release. isLayerShapeChanged has to be reset
// here, or the next tap would be taken for a reshape.
void CakeTouchController::StopLayerTouch() {
    isDown = false;
    isDrag = false;
    isLayerShapeChanged = false;
    touchedLayer = nullptr;
    SetCameraInteractive(true);
}

// The caller must have checked layer.layerInfo, which is used here without a test.
void CakeTouchController::ChangeLayerShape(CakeLayer& layer) {
    if (!cake || !cake->cakeInfo) return;
    CakeInfo& cakeInfo = *cake->cakeInfo;
    // Cloned before the first edit; together with the clone taken at the end it forms the undo
    // step.
    auto before = cakeInfo.Clone();
    LayerInfo& info = *layer.layerInfo;
    info.shape = activeShape;
    // A scale of 0.5 with a shape height of 2 gives a height of 1. If the shape is not found, the
    // old height stays.
    if (auto shape = Datas::GetShapeById(activeShape)) info.height = info.scale * shape->height;
    const InventoryItemInfo* base = Inventory::GetBaseForShape(activeShape);
    // Id 0 stands for no base when the inventory has none for this shape.
    info.baseId = base ? base->id : 0;
    info.ResetBaseColors();
    LayerInfoExtensions::ResetTopping(info);
    LayerInfoExtensions::ResetRibbon(info);
    // The removed garnishes leave their groups too, so no group names a part that is gone.
    for (const auto& g : info.garnitureInfos)
        if (g) cakeInfo.UngroupGarniture(*g);
    // Only after the loop above, which needs the infos to ungroup them. The live garnishes are
    // cleared separately on the next line.
    info.garnitureInfos.clear();
    layer.ClearGarnitures();
    // Copied first, so nothing after the reload has to read from `layer`.
    const int index = layer.layerIndex;
    cake->ReloadLayer(index);
    isLayerShapeChanged = true;
    if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history)
        HistoryExtensions::RegisterFullCakeChange(*editor->history, before, cakeInfo.Clone());
    StartRoutine(UpdateCameraLater());
}

// Waits until the cake's elements are loaded, plus one frame, before fitting the camera. The cake
// can go away during any wait, so it is tested again after each one.
engine::Routine CakeTouchController::UpdateCameraLater() {
    while (cake && !cake->IsAllElementsLoaded()) co_await engine::EndOfFrame();
    if (!cake) co_return;
    co_await engine::EndOfFrame();
    if (GameCamera* rig = GameCamera::instance(); rig && cake && cake->cakeInfo) rig->AdjustToCake(*cake->cakeInfo, true, false, false);
}

// The pick happens at the release and casts from the release position, so the tier under the
// finger at the end is the one chosen.
void CakeTouchController::ProcessLayerSelection() {
    const Pointer p = ReadPointer();
    if (p.overUi) return;
    if (p.pressed) {
        isDown = true;
        touchPosition = p.position;
    }
    if (isDown && p.held && !p.released) {
        // A swipe to the left (the tier list's own gesture) cancels the pick.
        if (touchPosition.x - p.position.x > 0.05f * static_cast<float>(engine::Screen::height())) isDown = false;
    }
    if (p.released) {
        if (isDown) {
            const auto hits = CastAll(p.position);
            if (const engine::RaycastHit* hit = touch_tags::First(hits, touch_tags::kTierBody))
                if (CakeLayer* layer = touch_tags::Owner<CakeLayer>(*hit); layer && cake) cake->SetLayerIndex(layer->layerIndex);
        }
        isDown = false;
    }
}
