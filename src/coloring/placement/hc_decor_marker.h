#pragma once
// HCDecorMarker: where one decoration of the placement level belongs. It
// stands at the decoration's target place under the cake and keeps a copy of
// the decoration's entry; its content shows while the marker accepts the
// picked or dragged decoration, and hides for good once it is filled.
// HCSilhouetteDecorMarker also shows a flat silhouette of the expected
// decoration inside its content. The level controller makes them from the
// scene's template; the scene owns them.

#include <bundles/asset_bundle_entity.h>
#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <memory>
#include <vector>

class CakeDecor;
class DecorDef;
class DecorInfo;
namespace engine {
class Material;
class Node;
}  // namespace engine

class HCDecorMarker : public engine::Cloneable<HCDecorMarker> {
  public:
    engine::Ref<engine::Node> content;
    int decorId = 0;
    bool isFilled = false;
    std::shared_ptr<DecorInfo> decorInfo;
    bool isVisible = false;

    void Start() override;
    virtual void SetVisible(bool visible);
    void SetFilled();
    void RemapRefs(const engine::RefRemap& remap) override;
};

class HCSilhouetteDecorMarker : public engine::Cloneable<HCSilhouetteDecorMarker, HCDecorMarker> {
  public:
    // Silhouettes already made by any marker, copied for markers of the same decoration.
    static inline std::vector<engine::Ref<CakeDecor>> cakeDecors;
    std::shared_ptr<engine::Material> silhouetteMaterial;

    void Start() override;
    void SetVisible(bool visible) override;
    void OnDestroy() override;

  private:
    void OnDecorLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void OnDecorFailed(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void Unpack(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void Finish(CakeDecor& silhouette);
    void ApplySilhouetteMaterial(engine::Node& silhouette) const;
    engine::Routine ApplySilhouetteMaterialLater(engine::Ref<engine::Node> silhouette);
    std::shared_ptr<DecorInfo> silhouetteInfo_;
    std::shared_ptr<const DecorDef> def_;
    Tortavia::Bundles::AssetBundleEntityPtr entity_;
};
