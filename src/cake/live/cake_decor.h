#pragma once
// CakeDecor: a free-standing decoration of the live cake - a figure, fruit
// or candle on a tier, on the plate or on another decoration. It is the
// colorable part on an instance of the item's template, bound to its entry
// of the cake description: it places its model (the pivot, its first child)
// from that entry, writes every color change back into it, and in the
// coloring level lets touches pass through it unless its own palette entry
// is selected. The live cake makes and owns it.

#include <bundles/bundle_size_data.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "cake/decor_info.h"
#include "cake/live/colored_object.h"

namespace engine {
class Collider;
}

class CakeDecor : public engine::Cloneable<CakeDecor, ExtendedColoredObject> {
  public:
    static constexpr float kHeightEnd = 0.05f;

    engine::Event<CakeDecor*> ColorChangeEvent;
    engine::Ref<engine::Node> pivot;
    std::shared_ptr<DecorInfo> decorInfo;
    engine::Ref<engine::Node> heightEnd;
    glm::vec3 pivotOrigin{0.f};
    bool isPlaced = false;
    bool clickThrough = false;
    BundleSizeData sizeData;

    // The colliders of the pivot's subtree, found once.
    const std::vector<engine::Collider*>& Colliders();
    void ApplyColors();
    void CheckPartsCount();
    void SilhoutteModeTurnColliders(bool enable);
    // Moves the decoration to a world point and keeps the new local position in its entry.
    void UpdatePositionAndRotation(glm::vec3 pos, glm::vec3 up);

    int GetPartsCount() const override { return OutlineObject::GetPartsCount(); }
    void StartColoring() override { SilhoutteModeTurnColliders(false); }
    void OnShowSelection() override { SilhoutteModeTurnColliders(true); }
    void OnHideSelection() override { SilhoutteModeTurnColliders(false); }

    void Awake() override;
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
