#pragma once
// CakeGarniture: a garnish round the rim of a tier - a rosette, a berry, a
// piped shell. The colorable part on an instance of the item's template,
// bound to its entry of the tier description: on its first frame it turns
// and lifts its pivot (the first child) by the entry's angle and height,
// keeps its number on the snap node (the pivot's last child), writes color
// changes back into the entry, and in the coloring level lets touches pass
// through unless its palette entry is selected. The tier makes and owns it.

#include <bundles/bundle_size_data.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "cake/garniture_info.h"
#include "cake/live/colored_object.h"

namespace engine {
class Collider;
}

class CakeGarniture : public engine::Cloneable<CakeGarniture, ExtendedColoredObject> {
  public:
    engine::Event<CakeGarniture*> ColorChangeEvent;
    engine::Ref<engine::Node> pivot;
    engine::Ref<engine::Node> snap;
    std::shared_ptr<GarnitureInfo> garnitureInfo;
    bool clickThrough = false;
    BundleSizeData sizeData;
    glm::vec3 originalScale{1.f};
    bool isStarted = false;
    glm::vec3 initSnapPos{0.f};
    bool highlightHint = false;

    int layerIndex() const { return garnitureInfo ? garnitureInfo->relatedLayer : 0; }
    void SetLayerIndex(int index) {
        if (garnitureInfo) garnitureInfo->relatedLayer = index;
    }

    // The colliders of the pivot's subtree, without the number label's, found once.
    const std::vector<engine::Collider*>& Colliders();
    void ApplyColors();
    void ChekPartsCount();
    void SilhoutteModeTurnColliders(bool enable);
    void UpdateSnapPosition();

    void StartColoring() override { SilhoutteModeTurnColliders(false); }
    void OnShowSelection() override { SilhoutteModeTurnColliders(true); }
    void OnHideSelection() override { SilhoutteModeTurnColliders(false); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnColorChanged(int rendererIndex, int materialIndex, engine::Color newColor);
    void OnEmissionColorChanged(int rendererIndex, int materialIndex, engine::Color newColor);
    void OnAllColorsRemove();
    void OnEmissionColorsRemove();
    std::vector<engine::Collider*> collidersCached_;
    bool collidersFound_ = false;
};
