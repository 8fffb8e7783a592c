#pragma once
// The control bases: every control and button of a context menu derives one
// of them. The menu hands its targets to its controls through these virtual
// setters, in the order it holds the controls; a control that must react to
// a new target (recompute its look, its ranges) overrides the setter and
// calls the base first. The lists are the touch controller's own selection
// lists, not copies, and may be null (no list). The bases own nothing: the
// parts belong to the live cake and the lists to the touch controller.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <vector>

class CakeDecor;
class CakeGarniture;
class CakeLayer;
class CakeRibbon;
class CakeTopping;
class DecorContextMenu;
class GarnitureContextMenu;
class LayerContextMenu;
class RibbonContextMenu;
class ToppingContextMenu;

using DecorList = std::vector<engine::Ref<CakeDecor>>;
using GarnitureList = std::vector<engine::Ref<CakeGarniture>>;
using LayerList = std::vector<engine::Ref<CakeLayer>>;

class DecorControls : public engine::Cloneable<DecorControls> {
  public:
    engine::Ref<DecorContextMenu> contextMenu;
    engine::Ref<CakeDecor> decor;
    DecorList* decors = nullptr;

    virtual void SetDecor(CakeDecor* value);
    virtual void SetDecors(DecorList* value) { decors = value; }
    void RemapRefs(const engine::RefRemap& remap) override;
};

class GarnitureControls : public engine::Cloneable<GarnitureControls> {
  public:
    engine::Ref<GarnitureContextMenu> contextMenu;
    engine::Ref<CakeGarniture> cakeGarniture;
    GarnitureList* cakeGarnitures = nullptr;

    virtual void SetGarniture(CakeGarniture* value);
    virtual void SetGarnitures(GarnitureList* value) { cakeGarnitures = value; }
    void RemapRefs(const engine::RefRemap& remap) override;
};

class LayerControls : public engine::Cloneable<LayerControls> {
  public:
    engine::Ref<LayerContextMenu> contextMenu;
    engine::Ref<CakeLayer> layer;
    LayerList* layers = nullptr;

    virtual void SetLayer(CakeLayer* value);
    virtual void SetLayers(LayerList* value) { layers = value; }
    void RemapRefs(const engine::RefRemap& remap) override;
};

class RibbonControls : public engine::Cloneable<RibbonControls> {
  public:
    engine::Ref<RibbonContextMenu> contextMenu;
    engine::Ref<CakeRibbon> cakeRibbon;
    int ribbonLayer = -1;

    // Keeps the ribbon and its tier index, -1 for none.
    virtual void SetRibbon(CakeRibbon* value);
    void RemapRefs(const engine::RefRemap& remap) override;
};

class ToppingControls : public engine::Cloneable<ToppingControls> {
  public:
    engine::Ref<ToppingContextMenu> contextMenu;
    engine::Ref<CakeTopping> cakeTopping;
    int toppingLayer = -1;

    // Keeps the topping and its tier index, -1 for none.
    virtual void SetTopping(CakeTopping* value);
    void RemapRefs(const engine::RefRemap& remap) override;
};
