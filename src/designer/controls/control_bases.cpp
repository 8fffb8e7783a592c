/*
 * Stores the target a menu hands to its control and, for ribbons and toppings, the tier index read
 * from it. The remaps translate the menu reference alone; the target and the index stay as last
 * set.
 */
#include "designer/controls/control_bases.h"

// The garnish base lives with the garnish menu.

#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/tier_parts.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/layer_context_menu.h"
#include "designer/controls/ribbon_context_menu.h"
#include "designer/controls/topping_context_menu.h"

void DecorControls::SetDecor(CakeDecor* value) { decor = value; }
void DecorControls::RemapRefs(const engine::RefRemap& remap) { contextMenu.Remap(remap); }

void LayerControls::SetLayer(CakeLayer* value) { layer = value; }
void LayerControls::RemapRefs(const engine::RefRemap& remap) { contextMenu.Remap(remap); }

// The index is copied here, so a later change of the ribbon's layerIndex shows only after another
// call.
void RibbonControls::SetRibbon(CakeRibbon* value) {
    cakeRibbon = value;
    ribbonLayer = value ? value->layerIndex : -1;
}
void RibbonControls::RemapRefs(const engine::RefRemap& remap) { contextMenu.Remap(remap); }

void ToppingControls::SetTopping(CakeTopping* value) {
    cakeTopping = value;
    toppingLayer = value ? value->layerIndex : -1;
}
void ToppingControls::RemapRefs(const engine::RefRemap& remap) { contextMenu.Remap(remap); }
