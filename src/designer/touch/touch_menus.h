#pragma once
// TouchMenus: what the touch controller asks of the designer's UI - the five
// context menus, the multiselection indicator and the context-menu icon. The
// designer's UI manager implements it and registers itself for as long as it
// lives; with none registered (scenes without the designer UI) the controller
// still selects, picks and places, and simply shows nothing. The menus are
// handed the controller's own selection lists, not copies, so they always see
// the current selection.

#include <engine/core/object.h>

#include <string_view>
#include <vector>

class CakeDecor;
class CakeGarniture;
class CakeLayer;
class CakeRibbon;
class CakeTopping;

class TouchMenus {
  public:
    virtual ~TouchMenus() = default;

    // The registered UI, or null.
    static TouchMenus* instance() { return instance_; }
    static void Register(TouchMenus* menus) { instance_ = menus; }
    // Unregisters only when `menus` is the one registered.
    static void Unregister(TouchMenus* menus) {
        if (instance_ == menus) instance_ = nullptr;
    }

    // Each menu is given its targets (null to clear them) and shown or hidden.
    virtual void SetDecors(std::vector<engine::Ref<CakeDecor>>* decors) = 0;
    virtual void SetDecor(CakeDecor* decor) = 0;
    virtual void ShowDecorMenu() = 0;
    virtual void HideDecorMenu() = 0;
    virtual bool isDecorMenuShown() const = 0;

    virtual void SetGarnitures(std::vector<engine::Ref<CakeGarniture>>* garnitures) = 0;
    virtual void SetGarniture(CakeGarniture* garniture) = 0;
    virtual void ShowGarnitureMenu() = 0;
    virtual void HideGarnitureMenu() = 0;

    virtual void SetLayers(std::vector<engine::Ref<CakeLayer>>* layers) = 0;
    virtual void SetLayer(CakeLayer* layer) = 0;
    virtual void ShowLayerMenu() = 0;
    virtual void HideLayerMenu() = 0;

    virtual void SetTopping(CakeTopping* topping) = 0;
    virtual void ShowToppingMenu() = 0;
    virtual void HideToppingMenu() = 0;

    virtual void SetRibbon(CakeRibbon* ribbon) = 0;
    virtual void ShowRibbonMenu() = 0;
    virtual void HideRibbonMenu() = 0;

    virtual void EnableMultiselectionIndicator() = 0;
    virtual void DisableMultiselectionIndicator() = 0;

    // The icon shown beside the selection while it is dragged ("Move").
    virtual void ShowIcon(std::string_view name) = 0;
    virtual void HideIcon() = 0;

  private:
    static inline TouchMenus* instance_ = nullptr;
};
