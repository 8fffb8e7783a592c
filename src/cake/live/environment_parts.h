#pragma once
// The colorable plate, table and background of a cake. They carry only the
// item's catalogue id and the bundle's size record; the live cake (or a
// background holder) makes them from item templates and owns their nodes.

#include <bundles/bundle_size_data.h>

#include <optional>
#include <vector>

#include "cake/live/colored_object.h"
#include "cake/live/scene_light.h"

// Gives the materials of `renderers` `share` of the color scheme's tint of the scene behind the
// cake: a background takes all of it, a table `CakeTable::kShareOfTheTint`.
void TakeTheScenesTint(const std::vector<engine::MeshRenderer*>& renderers, float share);

class CakePlate : public engine::Cloneable<CakePlate, ExtendedColoredObject> {
  public:
    int plateId = 0;
    BundleSizeData sizeData;
};

// A table stands between the cake and its background: its materials take half the scene's tint,
// so that in the dark scheme a white cloth or a light wood does not glare below the cake while
// the wall behind it has sunk into the dusk.
class CakeTable : public engine::Cloneable<CakeTable, ExtendedColoredObject> {
  public:
    static constexpr float kShareOfTheTint = 0.5f;

    int tableId = 0;
    BundleSizeData sizeData;

    void Awake() override;
};

// A background's own materials take the color scheme's tint of the scene behind the cake, so
// that a dark scheme's cake stands before a dark wall, not a bright one. A scene that casts a
// light of its own (SceneLight) casts it on everything else while it is shown; its own materials
// keep the light their colours paint.
class CakeBackground : public engine::Cloneable<CakeBackground, ExtendedColoredObject> {
  public:
    int backgroundId = 0;
    BundleSizeData sizeData;

    void SetSceneLight(std::optional<SceneLight> light);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The shown backgrounds that cast a light, in the order they came: the last one lights.
    static inline std::vector<const CakeBackground*> casting_;
    static void CastTheLastLight();

    std::optional<SceneLight> sceneLight_;
};
