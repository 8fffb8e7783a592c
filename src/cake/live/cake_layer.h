#pragma once
// CakeLayer: one tier of the live cake. The live cake makes it on a child
// node "Layer<n>" and places it; the tier owns the parts that stand on it -
// its body (base), an optional topping and ribbon - and keeps them in step
// with its tier description, the very entry of the cake description, which
// it edits in place (color changes are written back into it). Each part is a
// template inside an asset bundle; the tier fetches it, copies it under its
// own node when it arrives and gives it the look, colors and flags of the
// description. The old part stays until its replacement has arrived.

#include <bundles/asset_bundle_entity.h>
#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <functional>
#include <memory>
#include <string>

#include "cake/item_defs.h"
#include "cake/layer_info.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/part_loader.h"
#include "cake/live/tier_parts.h"

class CakeModel;

class CakeLayer : public engine::Cloneable<CakeLayer> {
  public:
    using LayerEvent = engine::Event<CakeLayer*>;
    using EntityPtr = Tortavia::Bundles::AssetBundleEntityPtr;

    LayerEvent OnBaseChange;
    LayerEvent OnToppingChange;
    LayerEvent OnRibbonChange;
    LayerEvent OnParamsChange;
    engine::Event<CakeGarniture*> OnGarnitureAdd;
    engine::Event<CakeGarniture*> OnGarnitureDelete;
    engine::Event<CakeGarniture*> OnGarnitureChange;

    engine::Ref<CakeBase> cakeBase;
    engine::Ref<CakeTopping> cakeTopping;
    engine::Ref<CakeRibbon> cakeRibbon;
    std::shared_ptr<LayerInfo> layerInfo;
    int layerIndex = 0;
    engine::Ref<CakeModel> parentCake;
    bool bwMode = false;
    float verticalPosition = 0.f;
    float layerAngle = 0.f;

    // Per part: the definition shown, the one being fetched and the bundle awaited.
    const std::shared_ptr<const BaseDef>& currentBaseDef() const { return base_.current; }
    const std::shared_ptr<const BaseDef>& loadingBaseDef() const { return base_.loading; }
    const EntityPtr& baseBundleEntity() const { return base_.entity; }
    const std::shared_ptr<const ToppingDef>& currentToppingDef() const { return topping_.current; }
    const std::shared_ptr<const ToppingDef>& loadingToppingDef() const { return topping_.loading; }
    const EntityPtr& toppingBundleEntity() const { return topping_.entity; }
    const std::shared_ptr<const RibbonDef>& currentRibbonDef() const { return ribbon_.current; }
    const std::shared_ptr<const RibbonDef>& loadingRibbonDef() const { return ribbon_.loading; }
    const EntityPtr& ribbonBundleEntity() const { return ribbon_.entity; }

    void RefreshBase();
    void RefreshTopping();
    void RefreshRibbon();
    void UpdateToppingProperties();
    void UpdateRibbonProperties();
    bool IsElementsLoaded() const;
    // Live garnishes, in the order they were made, and those whose bundle is awaited.
    using GarnitureCallback = std::function<void(CakeGarniture*)>;
    using GarnitureLoadingHandler = PendingLoad<GarnitureInfo, GarnitureDef, CakeGarniture>;
    std::vector<engine::Ref<CakeGarniture>> cakeGarnitures;
    std::vector<std::shared_ptr<GarnitureLoadingHandler>> garnituresLoadingHandlers;

    void LoadGarnitures();
    void AddGarniture(std::shared_ptr<GarnitureInfo> garnitureInfo, GarnitureCallback callback);
    void RemoveGarniture(int instanceId);
    void ReloadGarniture(int instanceId, GarnitureCallback callback);
    void ClearGarnitures();
    CakeGarniture* GetGarniture(int instanceId) const;

    void UpdateScaleParams();
    void MarkChanged() { OnParamsChange.Invoke(this); }
    void SetLayer(const std::string& layer);

    // Size the description's per-piece flags to the live part's pieces.
    void CheckBaseParts();
    void CheckToppingParts();
    void CheckRibbonParts();
    void ApplyBaseColors();
    void ApplyToppingColors();
    void ApplyRibbonColors();
    // Color edits made on the live base, topping or ribbon, written into the tier description's
    // override lists: a change replaces the override of its (renderer, material) slot or adds one,
    // a removal empties the list.
    void OnBaseColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnBaseColorsRemoved();
    void OnBaseEmissionColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnBaseEmissionColorsRemoved();
    void OnToppingColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnToppingColorsRemoved();
    void OnToppingEmissionColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnToppingEmissionColorsRemoved();
    void OnRibbonColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnRibbonColorsRemoved();
    void OnRibbonEmissionColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnRibbonEmissionColorsRemoved();

    void OnDestroy() override;

  private:
    void OnBaseBundleLoaded(const EntityPtr& bundle);
    void OnBaseBundleFailed(const EntityPtr& bundle);
    void OnToppingBundleLoaded(const EntityPtr& bundle);
    void OnToppingBundleFailed(const EntityPtr& bundle);
    void OnRibbonBundleLoaded(const EntityPtr& bundle);
    void OnRibbonBundleFailed(const EntityPtr& bundle);
    void ReportFailure(const EntityPtr& bundle);
    engine::Node* Unpack(const EntityPtr& bundle, const std::string& itemName);
    void AddGarniturePrivate(std::shared_ptr<GarnitureInfo> garnitureInfo,
                             GarnitureCallback callback);
    void UnpackGarniture(const EntityPtr& bundle, const GarnitureDef& def,
                         std::shared_ptr<GarnitureInfo> info, const GarnitureCallback& callback);
    CakeGarniture& CloneGarniture(CakeGarniture& garniture,
                                  std::shared_ptr<GarnitureInfo> newGarnitureInfo);
    void OnGarnitureLoaded(GarnitureLoadingHandler* handler);
    void OnGarnitureFailed(GarnitureLoadingHandler* handler);
    void OnGarnitureColorsChanged(CakeGarniture* garniture);
    void ClearLoadingGarnitures();
    void Forget(CakeGarniture& garniture);

    static const part_loader::ColorWriteBack<CakeLayer> baseWriteBack_;
    static const part_loader::ColorWriteBack<CakeLayer> toppingWriteBack_;
    static const part_loader::ColorWriteBack<CakeLayer> ribbonWriteBack_;
    PartLoad<BaseDef> base_;
    PartLoad<ToppingDef> topping_;
    PartLoad<RibbonDef> ribbon_;
};
