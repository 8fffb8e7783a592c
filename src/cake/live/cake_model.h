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

#include <functional>
#include <memory>
#include <vector>

#include "cake/item_defs.h"
#include "cake/live/environment_parts.h"
#include "cake/live/part_loader.h"

class CakeDecor;
class CakeGarniture;
class CakeInfo;
class CakeLayer;
class DecorInfo;
class DecorDef;
class LayerInfo;

class CakeModel : public engine::Cloneable<CakeModel> {
  public:
    // Overlap between stacked tiers, per unit of tier scale.
    static constexpr float layerHeightOffset = 0.002f;
    using BundleErrorKind = ::BundleErrorKind;

    std::vector<engine::Ref<CakeLayer>> cakeLayers;
    std::vector<engine::Ref<CakeDecor>> cakeDecors;
    engine::Ref<CakePlate> cakePlate;
    engine::Ref<CakeTable> cakeTable;
    engine::Ref<CakeBackground> cakeBackground;
    bool bwMode = false;
    std::shared_ptr<CakeInfo> cakeInfo;
    engine::Ref<engine::Node> plateParent;
    engine::Ref<engine::Node> tableParent;

    engine::Event<> OnLayerChange;
    engine::Event<> OnLayersCountChange;
    engine::Event<> OnDecorsClear;
    engine::Event<CakeDecor*> OnDecorAdd;
    engine::Event<CakeDecor*> OnDecorDelete;
    engine::Event<CakeGarniture*> OnGarnitureAdd;
    engine::Event<CakeGarniture*> OnGarnitureDelete;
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

    // Decorations.
    using DecorCallback = std::function<void(CakeDecor*)>;
    using DecorLoadingHandler = PendingLoad<DecorInfo, DecorDef, CakeDecor>;
    std::vector<std::shared_ptr<DecorLoadingHandler>> decorsLoadingHandlers;
    // Where decorations placed relative to the scene's controller go; the cake's node when unset.
    engine::Ref<engine::Node> controllerNode;

    void LoadDecors();
    void AddDecor(std::shared_ptr<DecorInfo> newDecorInfo, DecorCallback callback);
    void ReloadDecor(int instanceId, DecorCallback callback);
    void RemoveDecor(int decorInstanceId);
    void RemoveDecorsRelatedToLayer(int layerIndex);
    void RemoveAllDecors();
    void ClearDecors();
    CakeDecor* GetDecor(int instanceId) const;
    void AdjustDecorsPositions(int relatedLayer);
    void AdjustDecorsPositionsLater(int relatedLayer);
    void UpdateDecorPlace(CakeDecor& cakeDecor);

    // Plate, table and background: shown as the description names them.
    void RefreshPlate();
    void RefreshTable();
    void RefreshBackground();
    void ApplyPlateColors();
    void ApplyTableColors();
    void ApplyBackgroundColors();
    void CheckPlateParts();
    void CheckTableParts();
    void CheckBackgroundParts();
    void SetPlateHiddenParts();
    // The numbers of the plate, the table and the scene at the size their parts leave them where
    // they stand: these scale with the bottom tier (or as the cake sets), the numbers with the
    // cake's numberScale. A plate's grow with its rim under a larger cake; the table's and the
    // scene's in step with them, so that they read alike behind any cake.
    void SizeEnvironmentNumbers();
    void UpdateTableForBackground();
    bool IsNeedToLimitCamera() const;
    // Color edits made on the live plate, table or background, written into the description's
    // override lists: a change replaces the override of its (renderer, material) slot or adds one,
    // a removal empties the list.
    void OnPlateColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnPlateColorsRemoved();
    void OnPlateEmissionColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnPlateEmissionColorsRemoved();
    void OnTableColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnTableColorsRemoved();
    void OnTableEmissionColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnTableEmissionColorsRemoved();
    void OnBackgroundColorChanged(int rendererIndex, int materialIndex, engine::Color color);
    void OnBackgroundColorsRemoved();
    void OnBackgroundEmissionColorChanged(int rendererIndex, int materialIndex,
                                          engine::Color color);
    void OnBackgroundEmissionColorsRemoved();

    // Every live part re-reads its outline colors (a tier body out of coloring is left alone).
    void UpdateOutlineColors();
    // A copy of the description with only what is colored so far: toppings and ribbons still in
    // the outline look leave it, and every fill flag is cleared. The live cake is not changed.
    std::shared_ptr<CakeInfo> GetInfoForColoredParts() const;
    const std::shared_ptr<const PlateDef>& currentPlateDef() const { return plate_.current; }
    const std::shared_ptr<const PlateDef>& loadingPlateDef() const { return plate_.loading; }
    const Tortavia::Bundles::AssetBundleEntityPtr& plateBundleEntity() const {
        return plate_.entity;
    }
    const std::shared_ptr<const TableDef>& currentTableDef() const { return table_.current; }
    const std::shared_ptr<const TableDef>& loadingTableDef() const { return table_.loading; }
    const Tortavia::Bundles::AssetBundleEntityPtr& tableBundleEntity() const {
        return table_.entity;
    }
    const std::shared_ptr<const BackgroundDef>& currentBackgroundDef() const {
        return background_.current;
    }
    const std::shared_ptr<const BackgroundDef>& loadingBackgroundDef() const {
        return background_.loading;
    }
    const Tortavia::Bundles::AssetBundleEntityPtr& backgroundBundleEntity() const {
        return background_.entity;
    }

    // Set by the designer's editor: tiers re-place themselves when their parameters change, and a
    // refresh of an unchanged plate, table or background puts its hidden pieces and colors right
    // again.
    bool inDesigner = false;

    void OnDestroy() override;

  private:
    void AddLayerPrivate(std::shared_ptr<LayerInfo> layerInfo);
    // The plate's and the table's scale: the bottom tier's, unless the cake sets its own.
    glm::vec3 EnvironmentScale() const;
    // Tier placement; without `scaleAndTurn` only the heights (while the designer drags a scale).
    void Arrange(bool scaleAndTurn);
    void Subscribe(CakeLayer& layer);
    void Unsubscribe(CakeLayer& layer);
    void OnTierBaseChange(CakeLayer* layer);
    void OnTierToppingChange(CakeLayer* layer);
    void OnTierRibbonChange(CakeLayer* layer);
    void OnTierParamsChange(CakeLayer* layer);
    void OnTierGarnitureAdd(CakeGarniture* garniture);
    void OnTierGarnitureDelete(CakeGarniture* garniture);
    void OnTierGarnitureChange(CakeGarniture* garniture);
    void RenumberGarnitureGroups(const std::vector<int>& newIndexOfOld);
    void AddDecorPrivate(std::shared_ptr<DecorInfo> decorInfo, DecorCallback callback);
    void UnpackDecor(const Tortavia::Bundles::AssetBundleEntityPtr& entity,
                     const DecorDef& decorDef, std::shared_ptr<DecorInfo> decorInfo,
                     const DecorCallback& callback);
    CakeDecor& CloneDecor(CakeDecor& source, std::shared_ptr<DecorInfo> newDecorInfo);
    void OnDecorLoaded(DecorLoadingHandler* handler);
    void OnDecorFailed(DecorLoadingHandler* handler);
    void ClearLoadingDecors();
    void DropHandler(DecorLoadingHandler* handler);
    void OnDecorColorsChanged(CakeDecor* decor);
    void Forget(CakeDecor& decor);
    engine::Routine AdjustDecorsPositionsRoutine(int relatedLayer);
    void OnPlateBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& bundle);
    void OnPlateBundleFailed(const Tortavia::Bundles::AssetBundleEntityPtr& bundle);
    void OnTableBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& bundle);
    void OnTableBundleFailed(const Tortavia::Bundles::AssetBundleEntityPtr& bundle);
    void OnBackgroundBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& bundle);
    void OnBackgroundBundleFailed(const Tortavia::Bundles::AssetBundleEntityPtr& bundle);
    // Puts a new plate, table or background in place; null when its bundle lacks the model.
    template <class Part>
    Part* Build(const Tortavia::Bundles::AssetBundleEntityPtr& bundle, const std::string& name,
                engine::Node* parent);
    static const part_loader::ColorWriteBack<CakeModel> plateWriteBack_;
    static const part_loader::ColorWriteBack<CakeModel> tableWriteBack_;
    static const part_loader::ColorWriteBack<CakeModel> backgroundWriteBack_;
    int layerIndex_ = 0;
    PartLoad<PlateDef> plate_;
    PartLoad<TableDef> table_;
    PartLoad<BackgroundDef> background_;
};
