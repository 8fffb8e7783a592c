#pragma once
// HCSilhouetteEditor: the controller of the coloring level. It reads the
// level to play, builds its cake in the black-and-white coloring look, waits
// until every part has loaded, restores the saved partial progress and the
// palette counts, and then turns touches into fills: a touch-down casts a
// ray from the game camera, dispatches on the tag of the collider it hits
// and fills the part when it belongs to the selected palette entry and is
// still outlined, trying 28 points on a spiral around a touch that missed.
// After every fill the level's progress is stored; an empty palette wins.
//
// It is the scene's CakeEditorBase, so CakeEditorBase::instanse() reaches it
// while the scene lives. It owns no part of the cake (the CakeModel on the
// cake's node does) and no UI (HCUIManager holds that).

#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "designer/cake_editor_base.h"

class BaseDef;
class BackgroundDef;
class CakeInfo;
class DecorDef;
class DecorInfo;
class GarnitureDef;
class GarnitureInfo;
class HCDecorsList;
class LayerInfo;
class LevelProfile;
class OutlineObject;
class PlateDef;
class RibbonDef;
class TableDef;
class ToppingDef;
namespace engine {
class CanvasGroup;
class Node;
struct RaycastHit;
}  // namespace engine

class HCSilhouetteEditor : public engine::Cloneable<HCSilhouetteEditor, CakeEditorBase> {
  public:
    enum class GameMode { Regular = 0, Replay = 1 };

    // Points tried around a touch that missed, and how far out the spiral goes (pixels).
    static constexpr int kMissSamples = 28;
    static constexpr float kMissRadius = 36.f;
    // The score a level adds the first time it is won.
    static constexpr float kLevelScore = 0.07f;

    static inline GameMode gameMode = GameMode::Regular;
    static inline bool showStart = true;
    static inline float fillTime = 0.f;
    static inline engine::Event<> OnPreloadingNextCake;

    static bool IsReplayMode() { return gameMode == GameMode::Replay; }
    static void SetReplayMode() { gameMode = GameMode::Replay; }
    static void SetRegularMode() { gameMode = GameMode::Regular; }
    // The current controller's loading progress, 0..1; 0 without one.
    static float GetApproximateLoadingProgress();

    engine::Event<> OnAllBasesColored;
    // Raised once the level is won, after its progress is stored.
    engine::Event<> OnWinEvent;

    engine::Ref<engine::CanvasGroup> uiComponents;
    engine::Ref<engine::Node> environmentPivot;
    engine::Ref<engine::Node> platePivot;

    bool isCompleted = false;
    bool isLoaded = false;
    bool isTouchLocked = false;
    bool previewSaved = true;
    bool isLastUncompletedLevel = false;
    bool showItemsSelection = true;
    bool hasWon() const;
    bool isAllBasesColored() const { return isAllBasesColored_; }
    std::shared_ptr<LevelProfile> levelProfile;

    // The selection: exactly one of these is set.
    std::shared_ptr<DecorInfo> decorInfo;
    std::shared_ptr<LayerInfo> layerInfo;
    int baseId = 0, toppingId = 0, ribbonId = 0, plateId = 0, backgroundId = 0, tableId = 0;
    std::shared_ptr<GarnitureInfo> garnitureInfo;

    // A touch-down at a screen position (pixels, bottom left): fills what it can, and reports it.
    bool TouchAt(glm::vec2 screen);
    // The color number a part shows: its palette entry's position plus one, 0 for none.
    int GetColorNumber(const engine::Node* obj) const;
    void ClearSelections();

    void OnDecorSelect(std::shared_ptr<const DecorDef> def, std::shared_ptr<DecorInfo> info, bool automatically);
    void OnBaseSelect(std::shared_ptr<const BaseDef> def, std::shared_ptr<LayerInfo> info, bool automatically);
    void OnToppingSelect(std::shared_ptr<const ToppingDef> def, std::shared_ptr<LayerInfo> info, bool automatically);
    void OnRibbonSelect(std::shared_ptr<const RibbonDef> def, std::shared_ptr<LayerInfo> info, bool automatically);
    void OnPlateSelect(std::shared_ptr<const PlateDef> def, bool automatically);
    void OnTableSelect(std::shared_ptr<const TableDef> def, bool automatically);
    void OnBackgroundSelect(std::shared_ptr<const BackgroundDef> def, bool automatically);
    void OnGarnitureSelect(std::shared_ptr<const GarnitureDef> def, std::shared_ptr<GarnitureInfo> info,
                           bool automatically);
    void OnZeroCountReach();
    // Restarts the level; a completed one is colored again as a replay, leaving its progress alone.
    void OnReplayButtonClick();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<CakeInfo> ChooseCake();
    engine::Routine Init();
    void SetItemCounts(HCDecorsList& list);
    void RestorePreviousState(HCDecorsList& list);
    void Subscribe(HCDecorsList& list);

    bool TouchRaycast(glm::vec2 screen);
    bool SelectItemByHit(const engine::RaycastHit& hit, HCDecorsList& list);
    bool FillBase(const engine::RaycastHit& hit, glm::vec2 viewport, glm::vec2 screen);
    bool FillTopping(const engine::RaycastHit& hit, glm::vec2 viewport);
    bool FillRibbon(const engine::RaycastHit& hit, glm::vec2 viewport);
    bool FillPlate(const engine::RaycastHit& hit, glm::vec2 viewport);
    bool FillTable(const engine::RaycastHit& hit, glm::vec2 viewport);
    bool FillBackground(const engine::RaycastHit& hit, glm::vec2 viewport);
    void OnSelectGeneric(bool automatically);
    void UpdateCakeSelection();
    void ShowTouchEffect();
    void OnFill();
    void CheckIsBasesColored();
    void OnWin();
    HCDecorsList* Palette() const;

    bool isAllBasesColored_ = false;
    bool won_ = false;
};
