// Touches that put the chosen topping, ribbon or base on a tier, or select a
// tier's topping or ribbon for its menu. A tier of another shape than the
// mode's is never changed: touching it makes it the current tier.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/physics/physics_world.h>

#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/touch_menus.h"
#include "designer/touch/touch_tags.h"

namespace {
// Null when there is no editor or the editor has no history. Callers then skip the undo step but
// still make the change.
CakeEditHistory* History() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor && editor->history ? editor->history.get() : nullptr;
}
}  // namespace

// Puts the topping back on the "Default" layer before dropping the reference, because once
// selectedTopping is null nothing here can reach it to undo the "Outline" layer. Does nothing
// harmful when no topping is selected.
void CakeTouchController::UnselectTopping() {
    if (selectedTopping) selectedTopping->SetLayer("Default");
    selectedTopping = nullptr;
}

void CakeTouchController::UnselectRibbon() {
    if (selectedRibbon) selectedRibbon->SetLayer("Default");
    selectedRibbon = nullptr;
}

// Runs one step of a touch. The press records what was hit and settles the old selection, held
// frames only track dragging, and the release applies the chosen topping or selects the touched
// one. Because the decision waits for the release, a press that turns into a drag changes no tier.
void CakeTouchController::ProcessToppingEdit() {
    const Pointer p = ReadPointer();
    if (!isDown && p.pressed && !p.overUi) {
        touchPosition = p.position;
        engine::RaycastHit hit;
        const bool any = CastNearest(p.position, hit);
        if (any && touch_tags::Is(hit, touch_tags::kTopping)) {
            isDown = true;
            touchedTopping = touch_tags::Owner<CakeTopping>(hit);
            // Pressing the topping that is already selected keeps it selected. The release then
            // matches neither branch and just shows its menu again.
            if (selectedTopping && selectedTopping.get() != touchedTopping.get()) UnselectTopping();
        } else if (any && touch_tags::Is(hit, touch_tags::kTierBody)) {
            isDown = true;
            // The selection has to go at the press, since the release puts a topping on the tier
            // only when selectedTopping is null.
            UnselectTopping();
            HideToppingContextMenu();
            touchedLayer = touch_tags::Owner<CakeLayer>(hit);
        } else {
            // A press on anything else clears the selection but leaves isDown false, so the rest
            // of this touch is ignored.
            UnselectTopping();
            HideToppingContextMenu();
        }
        if (TouchMenus* menus = TouchMenus::instance()) menus->HideToppingMenu();
    }
    if (!isDown) return;
    if (p.held && !p.released) {
        UpdateDrag(p);
        return;
    }
    if (!p.released) return;
    if (!isDrag) {
        CakeLayer* layer = touchedLayer.get();
        // Reached with a layer only when the press hit a tier body. A null owner or a tier without
        // info changes nothing.
        if (!touchedTopping && !selectedTopping && layer && layer->layerInfo) {
            LayerInfo& info = *layer->layerInfo;
            if (info.shape != activeShape) {
                // The first tap on a tier of another shape only makes it current; its topping
                // stays as it was.
                if (cake) cake->SetLayerIndex(layer->layerIndex);
            } else if (toppingId != info.toppingId) {
                // Registered before the fields below are overwritten, while info still holds the
                // old id and angle that the undo step needs. Tapping a tier that already has this
                // topping never gets here, so it adds no empty step.
                if (CakeEditHistory* h = History())
                    HistoryExtensions::RegisterToppingChange(*h, layer->layerIndex, info.toppingId, toppingId, info.toppingAngle);
                info.toppingId = toppingId;
                info.toppingAngle = 0.f;
                info.ResetToppingColors();
                layer->RefreshTopping();
            }
        } else if (touchedTopping && !selectedTopping) {
            selectedTopping = touchedTopping;
            selectedTopping->SetLayer("Outline");
        }
    }
    // Also runs after a drag: the press hid the menu, so a topping that is still selected gets it
    // back here.
    if (selectedTopping)
        if (TouchMenus* menus = TouchMenus::instance()) {
            menus->SetTopping(selectedTopping.get());
            menus->ShowToppingMenu();
        }
    isDown = false;
    isDrag = false;
    touchedTopping = nullptr;
    touchedLayer = nullptr;
}

// Follows the same press, hold and release steps as ProcessToppingEdit, with the ribbon's own
// selection and fields. A tier is recognised by kRibbonTierSurface here, not by kTierBody.
void CakeTouchController::ProcessRibbonEditing() {
    const Pointer p = ReadPointer();
    if (!isDown && p.pressed && !p.overUi) {
        touchPosition = p.position;
        engine::RaycastHit hit;
        const bool any = CastNearest(p.position, hit);
        if (any && touch_tags::Is(hit, touch_tags::kRibbon)) {
            isDown = true;
            touchedRibbon = touch_tags::Owner<CakeRibbon>(hit);
            // Only a different ribbon drops the old selection; pressing the selected one again
            // keeps it and brings its menu back at the release.
            if (selectedRibbon && selectedRibbon.get() != touchedRibbon.get()) UnselectRibbon();
        } else if (any && touch_tags::Is(hit, touch_tags::kRibbonTierSurface)) {
            isDown = true;
            // Leaves selectedRibbon null so that the release can put the chosen ribbon on this
            // tier.
            UnselectRibbon();
            HideRibbonContextMenu();
            touchedLayer = touch_tags::Owner<CakeLayer>(hit);
        } else {
            UnselectRibbon();
            HideRibbonContextMenu();
        }
        if (TouchMenus* menus = TouchMenus::instance()) menus->HideRibbonMenu();
    }
    if (!isDown) return;
    if (p.held && !p.released) {
        UpdateDrag(p);
        return;
    }
    if (!p.released) return;
    if (!isDrag) {
        CakeLayer* layer = touchedLayer.get();
        if (!touchedRibbon && !selectedRibbon && layer && layer->layerInfo) {
            LayerInfo& info = *layer->layerInfo;
            if (info.shape != activeShape) {
                if (cake) cake->SetLayerIndex(layer->layerIndex);
            } else if (ribbonId != info.ribbonId) {
                // The old id, angle and offset are read before the assignments below. The offset
                // must be recorded because it is reset to 0.
                if (CakeEditHistory* h = History())
                    HistoryExtensions::RegisterRibbonChange(*h, layer->layerIndex, info.ribbonId, ribbonId, info.ribbonAngle,
                                                            info.ribbonOffset);
                info.ribbonId = ribbonId;
                info.ribbonOffset = 0.f;  // the angle stays
                info.ResetRibbonColors();
                layer->RefreshRibbon();
            }
        } else if (touchedRibbon && !selectedRibbon) {
            // A tap on a ribbon selects it without changing the tier, even when another ribbon is
            // chosen in ribbonId.
            selectedRibbon = touchedRibbon;
            selectedRibbon->SetLayer("Outline");
        }
    }
    if (selectedRibbon)
        if (TouchMenus* menus = TouchMenus::instance()) {
            menus->SetRibbon(selectedRibbon.get());
            menus->ShowRibbonMenu();
        }
    isDown = false;
    isDrag = false;
    touchedRibbon = nullptr;
    touchedLayer = nullptr;
}

// Unlike toppings and ribbons, a base has no selection or menu here, so all the work is done at
// the press and the release only resets the flags.
void CakeTouchController::ProcessBaseEditing() {
    const Pointer p = ReadPointer();
    if (!isDown && p.pressed && !p.overUi) {
        // Set for every press off the UI, even one that hits no tier, so dragging is tracked in
        // each case.
        isDown = true;
        touchPosition = p.position;
        // The base changes at the press, so a press that turns into an orbit still applies it.
        if (baseId > 0) {
            // Searches all hits for a tier body, not just the nearest one, so a part standing in
            // front of the tier does not block the change. With baseId 0 or below no ray is cast.
            const auto hits = CastAll(p.position);
            if (const engine::RaycastHit* hit = touch_tags::First(hits, touch_tags::kTierBody)) {
                CakeLayer* layer = touch_tags::Owner<CakeLayer>(*hit);
                if (layer && layer->layerInfo) {
                    LayerInfo& info = *layer->layerInfo;
                    if (info.shape != activeShape) {
                        if (cake) cake->SetLayerIndex(layer->layerIndex);
                    } else if (info.baseId != baseId) {
                        // Must come before info.baseId is overwritten, as the step takes both the
                        // old and the new id.
                        if (CakeEditHistory* h = History())
                            HistoryExtensions::RegisterBaseChange(*h, layer->layerIndex, info.baseId, baseId);
                        info.baseId = baseId;
                        info.ResetBaseColors();
                        layer->RefreshBase();
                    }
                }
            }
        }
    }
    if (!isDown) return;
    if (p.held && !p.released) {
        UpdateDrag(p);
        return;
    }
    if (p.released) {
        isDown = false;
        isDrag = false;
    }
}
