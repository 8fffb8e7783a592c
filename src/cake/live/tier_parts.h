#pragma once
// The components at the root of a tier's colorable items: the body
// (CakeBase), the topping and the ribbon, which a tier makes from item
// templates, and CakePiece, the outline object an item's template carries on
// each separately colorable piece. They add to the colorable part only the
// item's catalogue id, the tier index, the bundle's size record and, for
// topping and ribbon, the nodes the number sits on and the ribbon is shaped
// by. Each lives on the node of its item and is owned by it.

#include <bundles/bundle_size_data.h>
#include <engine/core/object.h>

#include <array>
#include <glm/vec3.hpp>

#include "cake/live/colored_object.h"

class CakeLayer;
namespace engine {
class Collider;
}

class CakePiece : public engine::Cloneable<CakePiece, OutlineObject> {
  public:
    engine::Ref<engine::Node> center;
    void RemapRefs(const engine::RefRemap& remap) override {
        OutlineObject::RemapRefs(remap);
        center.Remap(remap);
    }
};

class CakeBase : public engine::Cloneable<CakeBase, ExtendedColoredObject> {
  public:
    // Horizontal probe offsets around a number, axes first, then diagonals.
    static constexpr float kProbe = 0.05f;
    static constexpr std::array<glm::vec3, 8> dirs{
        glm::vec3(0, 0, kProbe),  glm::vec3(kProbe, 0, kProbe),   glm::vec3(kProbe, 0, 0),
        glm::vec3(kProbe, 0, -kProbe), glm::vec3(0, 0, -kProbe),  glm::vec3(-kProbe, 0, -kProbe),
        glm::vec3(-kProbe, 0, 0), glm::vec3(-kProbe, 0, kProbe)};
    static constexpr float kProbeRadius = 0.015f;

    int baseId = 0;
    int layerIndex = 0;
    BundleSizeData sizeData;

    void OnChildObjColored(OutlineObject* childObj);
    // Lifts numbers that a topping, ribbon or garnish would cover to their piece's mid-height.
    engine::Routine NumbersRoutine();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

class CakeTopping : public engine::Cloneable<CakeTopping, ExtendedColoredObject> {
  public:
    int toppingId = 0;
    float rotationAngle = 0.f;
    bool clickThrough = false;
    int layerIndex = 0;
    BundleSizeData sizeData;
    engine::Ref<engine::Node> snap;
    bool highlightHint = false;

    int GetPartsCount() const override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine MakeSnap();
};

class CakeRibbon : public engine::Cloneable<CakeRibbon, ExtendedColoredObject> {
  public:
    engine::Ref<engine::Node> scaleNode;
    engine::Ref<engine::Node> rotateNode;
    bool highlightHint = false;
    int layerIndex = 0;
    int ribbonId = 0;
    float diameterCake = 1.f;
    float rotationAngle = 0.f;
    float heightOffset = 0.f;
    bool ignoreThickness = false;
    BundleSizeData sizeData;
    engine::Ref<engine::Node> snap;

    void RefreshScaleAndRotation();
    void Awake() override;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine MakeSnap();
};

// Makes the "Snap" node where a sideways probe meets `collider`'s surface; shared by topping and ribbon.
engine::Node* MakeSnapNode(engine::Collider& collider, glm::vec3 from, glm::vec3 direction);
