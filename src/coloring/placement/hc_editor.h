#pragma once
// HCEditor: the controller of the decoration-placement level. The player
// gets the level's cake with its tiers, plate and table built and puts every
// decoration of the description back: one marker stands at each target, a
// pick in the palette strip and a touch on the cake put a decoration down,
// and one let go close enough to a matching marker glides into its place.
// When every marker is filled the level is won.
//
// It is the scene's CakeEditorBase; the cake's designer touch controller does
// the picking, adding and dragging and calls back into the marker hooks
// below. It owns the markers (children of the cake's node, made from the
// hidden template) through the scene, not the cake.

#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <memory>
#include <vector>

#include "designer/cake_editor_base.h"

class CakeDecor;
class CakeEditMode;
class CakeInfo;
class DecorDef;
class DecorInfo;
class DecorRandomMode;
class HCDecorMarker;
class HCDecorsList;
namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

class HCEditor : public engine::Cloneable<HCEditor, CakeEditorBase> {
  public:
    // A decoration let go this near its marker (cake-local distance, inclusive) snaps in.
    static constexpr float kSnapDistance = 0.015f;
    static constexpr float kSnapTolerance = 1e-6f;
    static constexpr float kSnapSeconds = 0.5f;
    static constexpr float kWinFadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> uiComponents;
    engine::Ref<engine::Node> environmentPivot;
    engine::Ref<engine::Node> platePivot;
    engine::Ref<engine::Node> sourceDecorMarker;
    engine::Ref<HCDecorsList> decorsList;
    bool showAllMarkers = false;
    CakeEditMode* currentEditMode = nullptr;
    std::shared_ptr<DecorRandomMode> decorRandomMode;
    std::vector<engine::Ref<HCDecorMarker>> decorMarkers;
    // The level's cake; read from the current level's resource when unset.
    std::shared_ptr<CakeInfo> levelCake;
    // Set by the win.
    bool isWon = false;


    void AddDecorMarker(const DecorInfo& decorInfo);
    void UpdateTouchControllers();
    void AdjustPlateAndEnvironment();
    void SetupUI();

    void OnDecorSelect(std::shared_ptr<const DecorDef> decorDef, std::shared_ptr<DecorInfo> decorInfo, bool automatically);
    void OnDecorsClearSelection();
    void ClearSelection();

    void ShowDecorMarkers(int decorId);
    void HideDecorMarkers();
    void CheckDecorMarkers(CakeDecor& touchedDecor);
    void ShowWin();
    void OnFullViewButtonClick();

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Init();
    std::shared_ptr<CakeInfo> ReadLevelCake() const;
};

inline constexpr const char* kRegularLevelScene = "HCRegularLevel";
void RegisterRegularLevelScene();
// The window "WinWindow" that the level opens when every marker is filled: a card along the
// screen's foot, so the finished cake shows above it.
void RegisterPlacementWinWindow();
// How far the win card reaches up from the screen's foot, in UI units.
inline constexpr float kPlacementWinCardTop = 40.f + 440.f;
