#pragma once
// ContextMenusLink: what the touch controller asks of the designer's UI,
// answered by the context menus, the action icons and the multiselection
// indicator built beside it. It registers itself for the touch controller
// while it lives. Owned by the menus' root node.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include "designer/touch/touch_menus.h"

class ContextMenuIcons;
class DecorContextMenu;
class GarnitureContextMenu;
class LayerContextMenu;
class RibbonContextMenu;
class ToppingContextMenu;

class ContextMenusLink : public engine::Cloneable<ContextMenusLink>, public TouchMenus {
  public:
    engine::Ref<DecorContextMenu> decorMenu;
    engine::Ref<GarnitureContextMenu> garnitureMenu;
    engine::Ref<LayerContextMenu> layerMenu;
    engine::Ref<RibbonContextMenu> ribbonMenu;
    engine::Ref<ToppingContextMenu> toppingMenu;
    engine::Ref<engine::Node> multiselectionIndicator;

    void SetDecors(std::vector<engine::Ref<CakeDecor>>* decors) override;
    void SetDecor(CakeDecor* decor) override;
    void ShowDecorMenu() override;
    void HideDecorMenu() override;
    bool isDecorMenuShown() const override;
    void SetGarnitures(std::vector<engine::Ref<CakeGarniture>>* garnitures) override;
    void SetGarniture(CakeGarniture* garniture) override;
    void ShowGarnitureMenu() override;
    void HideGarnitureMenu() override;
    void SetLayers(std::vector<engine::Ref<CakeLayer>>* layers) override;
    void SetLayer(CakeLayer* layer) override;
    void ShowLayerMenu() override;
    void HideLayerMenu() override;
    void SetTopping(CakeTopping* topping) override;
    void ShowToppingMenu() override;
    void HideToppingMenu() override;
    void SetRibbon(CakeRibbon* ribbon) override;
    void ShowRibbonMenu() override;
    void HideRibbonMenu() override;
    void EnableMultiselectionIndicator() override;
    void DisableMultiselectionIndicator() override;
    void ShowIcon(std::string_view name) override;
    void HideIcon() override;

    void Awake() override { TouchMenus::Register(this); }
    void OnDestroy() override { TouchMenus::Unregister(this); }
    void RemapRefs(const engine::RefRemap& remap) override;
};
