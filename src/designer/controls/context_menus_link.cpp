/*
 * Forwards the touch controller's calls to the five context menus, the action icons and the
 * multiselection indicator. A call whose target reference is unset is dropped, so a screen may
 * leave a menu out. Only references are kept here: the selection and the shown state live in the
 * menus.
 */
#include "designer/controls/context_menus_link.h"

#include <engine/core/node.h>

#include "designer/controls/context_menu_icons.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/controls/layer_context_menu.h"
#include "designer/controls/ribbon_context_menu.h"
#include "designer/controls/topping_context_menu.h"

// The pointer to the caller's list is handed on as it came; no copy is made here.
void ContextMenusLink::SetDecors(std::vector<engine::Ref<CakeDecor>>* decors) {
    if (decorMenu) decorMenu->SetDecors(decors);
}
void ContextMenusLink::SetDecor(CakeDecor* decor) {
    if (decorMenu) decorMenu->SetDecor(decor);
}
void ContextMenusLink::ShowDecorMenu() {
    if (decorMenu) decorMenu->Show();
}
void ContextMenusLink::HideDecorMenu() {
    if (decorMenu) decorMenu->Hide();
}
// An unset menu reads as not shown, so the caller needs no check of its own.
bool ContextMenusLink::isDecorMenuShown() const { return decorMenu && decorMenu->isShown(); }

void ContextMenusLink::SetGarnitures(std::vector<engine::Ref<CakeGarniture>>* garnitures) {
    if (garnitureMenu) garnitureMenu->SetGarnitures(garnitures);
}
void ContextMenusLink::SetGarniture(CakeGarniture* garniture) {
    if (garnitureMenu) garnitureMenu->SetGarniture(garniture);
}
void ContextMenusLink::ShowGarnitureMenu() {
    if (garnitureMenu) garnitureMenu->Show();
}
void ContextMenusLink::HideGarnitureMenu() {
    if (garnitureMenu) garnitureMenu->Hide();
}

void ContextMenusLink::SetLayers(std::vector<engine::Ref<CakeLayer>>* layers) {
    if (layerMenu) layerMenu->SetLayers(layers);
}
void ContextMenusLink::SetLayer(CakeLayer* layer) {
    if (layerMenu) layerMenu->SetLayer(layer);
}
void ContextMenusLink::ShowLayerMenu() {
    if (layerMenu) layerMenu->Show();
}
void ContextMenusLink::HideLayerMenu() {
    if (layerMenu) layerMenu->Hide();
}

void ContextMenusLink::SetTopping(CakeTopping* topping) {
    if (toppingMenu) toppingMenu->SetTopping(topping);
}
void ContextMenusLink::ShowToppingMenu() {
    if (toppingMenu) toppingMenu->Show();
}
void ContextMenusLink::HideToppingMenu() {
    if (toppingMenu) toppingMenu->Hide();
}

void ContextMenusLink::SetRibbon(CakeRibbon* ribbon) {
    if (ribbonMenu) ribbonMenu->SetRibbon(ribbon);
}
void ContextMenusLink::ShowRibbonMenu() {
    if (ribbonMenu) ribbonMenu->Show();
}
void ContextMenusLink::HideRibbonMenu() {
    if (ribbonMenu) ribbonMenu->Hide();
}

// Switches only the node's active state; the cake's selection mode is not touched here.
void ContextMenusLink::EnableMultiselectionIndicator() {
    if (multiselectionIndicator) multiselectionIndicator->SetActive(true);
}
void ContextMenusLink::DisableMultiselectionIndicator() {
    if (multiselectionIndicator) multiselectionIndicator->SetActive(false);
}

// Goes through the static functions, so no reference to the icons is held and nothing shows until
// an instance has registered.
void ContextMenusLink::ShowIcon(std::string_view name) { ContextMenuIcons::ShowIcon(name); }
// The touch controller shows only the move icon.
void ContextMenusLink::HideIcon() { ContextMenuIcons::HideIcon("Move"); }

// Each Ref member of the class has its line here; one added to the header needs its own, as
// nothing else in this class remaps it.
void ContextMenusLink::RemapRefs(const engine::RefRemap& remap) {
    decorMenu.Remap(remap);
    garnitureMenu.Remap(remap);
    layerMenu.Remap(remap);
    ribbonMenu.Remap(remap);
    toppingMenu.Remap(remap);
    multiselectionIndicator.Remap(remap);
}
