#pragma once
// CakeModel: the live cake. It turns a cake description (CakeInfo) into
// tiers in the scene and keeps the two in step: the description is the
// truth, and the live tiers are built, refreshed, re-placed and removed from
// it. It sits on the cake's root node, owns the tier nodes (children
// "Layer0", "Layer1", ... of that node) and places the plate and table
// parents under the bottom tier. The scene controller that owns the cake
// sets `cakeInfo`, `plateParent` and `tableParent` before it builds, orders
// the build and listens to the events; everything runs on the main thread.
// Parts arrive asynchronously and in any order, as their bundles do.

#include <bundles/asset_bundle_entity.h>
#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

class CakeInfo;
class CakeLayer;
class LayerInfo;

class CakeModel : public engine::Cloneable<CakeModel> {
  public:
    // Overlap between stacked tiers, per unit of tier scale.
    static constexpr float layerHeightOffset = 0.002f;
    using BundleErrorKind = ::BundleErrorKind;

    std::vector<engine::Ref<CakeLayer>> cakeLayers;
    bool bwMode = false;
    std::shared_ptr<CakeInfo> cakeInfo;
    engine::Ref<engine::Node> plateParent;
    engine::Ref<engine::Node> tableParent;

    engine::Event<> OnLayerChange;
    engine::Event<> OnLayersCountChange;
    engine::Event<int> OnLayerBaseChange;
    engine::Event<int> OnLayerToppingChange;
    engine::Event<int> OnLayerRibbonChange;
    engine::Event<CakeLayer*> OnLayerReload;
    engine::Event<CakeLayer*> OnLayerDelete;
    BundleErrorEvent OnLoadingError;

    int LayersCount() const { return static_cast<int>(cakeLayers.size()); }
    int LayerIndex() const { return layerIndex_; }
    CakeLayer* currentLayer() const;

    void LoadLayers(bool refresh);
    void RefreshLayers();
    void AddLayer(std::shared_ptr<LayerInfo> newLayerInfo);
    void ReloadLayer(int index);
    void RemoveLayer(CakeLayer& layer);
    void RemoveLayer(int index);
    void RemoveLayer(const LayerInfo& info, int index);
    void RemoveAllLayers();
    void ClearLayers();
    void ForceUpdateLayers();
    void RefresLayerPositions();
    void ArrangeLayers();
    void ArrangeLayersOfssetOnly();
    void AdjustPlateAndEnvironment();
    CakeLayer* GetLayer(int index) const;
    int GetIndexOfLayer(const CakeLayer* layer) const;
    bool SetLayerIndex(int value);
    bool IsAllElementsLoaded() const;
    void ReportLoadingError(BundleErrorKind errorKind) { OnLoadingError.Invoke(errorKind); }

    // Set by the designer's editor scene: tiers re-place themselves when their parameters change.
    bool arrangeOnParamsChange = false;

    void OnDestroy() override;

  private:
    void AddLayerPrivate(std::shared_ptr<LayerInfo> layerInfo);
    void Subscribe(CakeLayer& layer);
    void Unsubscribe(CakeLayer& layer);
    void OnTierBaseChange(CakeLayer* layer);
    void OnTierToppingChange(CakeLayer* layer);
    void OnTierRibbonChange(CakeLayer* layer);
    void OnTierParamsChange(CakeLayer* layer);
    void RenumberGarnitureGroups(const std::vector<int>& newIndexOfOld);
    int layerIndex_ = 0;
};
