#pragma once
// HCSilhouetteEditor: the controller of the coloring level. It reads the
// level to play, builds its cake in the black-and-white coloring look, waits
// until every part has loaded, restores the saved partial progress and the
// palette counts, and then turns touches into fills: a touch-down casts a
// ray from the game camera, dispatches on the tag of the collider it hits
// and fills the part when it belongs to the selected palette entry and is
// still outlined, trying 28 points on a spiral around a touch that missed.
// After every fill the level's progress is stored; an empty palette wins.
// It also shows hints, passes parts for the player, and writes the partially
// colored cake as preview pictures when the player leaves or the app pauses.
//
// It is the scene's CakeEditorBase, so CakeEditorBase::instanse() reaches it
// while the scene lives. It owns no part of the cake (the CakeModel on the
// cake's node does) and no UI (HCUIManager holds that). Its method groups
// live in files by duty: start-up and restore here, touch and fill in
// hc_silhouette_touch.cpp, win, pause and exit in hc_silhouette_exit.cpp,
// hints and passes under hints/.

#include <engine/core/curve.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"

class BaseDef;
class BackgroundDef;
class CakeInfo;
class DecorDef;
class DecorInfo;
class EpisodeInfo;
class GarnitureDef;
class GarnitureInfo;
class HCDecorsList;
class HCPlaybackHelper;
class HCRecord;
class HCRecordsList;
class LayerInfo;
class LevelInfo;
class LevelProfile;
class OutlineObject;
class PlateDef;
class RibbonDef;
class TableDef;
class ToppingDef;
class Window;
namespace engine {
class CanvasGroup;
class MeshRenderer;
class Node;
struct RaycastHit;
}  // namespace engine

class HCSilhouetteEditor : public engine::Cloneable<HCSilhouetteEditor, CakeEditorBase> {
  public:
    enum class GameMode { Regular = 0, Replay = 1 };

    // Points tried around a touch that missed: from kMissStart pixels of the spiral's parameter
    // to kMissRadius, kMissStep apart (28 samples), turning kMissTurn radians per pixel.
    static constexpr float kMissStart = 4.f;
    static constexpr float kMissStep = 1.1851852f;
    static constexpr float kMissRadius = 36.f;
    static constexpr float kMissTurn = 1.1960492f;
    // Seconds of real time after the cake is ready before the next level is fetched.
    static constexpr float kPreloadDelay = 10.f;
    // The camera's top margin while the won cake is shown.
    static constexpr float kWinTopOffset = 180.f;
    // Seconds of game time after a hint within which the next fill brings the camera back.
    static constexpr float kHintReturnWindow = 20.f;
    // No preview is written with this much free space or less (megabytes).
    static constexpr float kMinFreeSpaceMB = 5.f;

    static inline GameMode gameMode = GameMode::Regular;
    static inline bool showStart = true;
    // Game seconds of the last fill or selection. It is the outline look's own clock, which the
    // parts' selection pulse reads, so that every fill and selection moves the pulse's start.
    static float& fillTime;
    static inline engine::Event<> OnPreloadingNextCake;

    static bool IsReplayMode() { return gameMode == GameMode::Replay; }
    static void SetReplayMode() { gameMode = GameMode::Replay; }
    static void SetRegularMode() { gameMode = GameMode::Regular; }
    // The current controller's loading progress, 0..1; 0 without one.
    static float GetApproximateLoadingProgress();

    // Raised after a fill that changed isAllBasesColored(); the parts hear it through the outline
    // look and give their shadows back.
    engine::Event<> OnAllBasesColored;

    // ---- scene references and settings
    engine::Ref<engine::CanvasGroup> uiComponents;
    engine::Ref<engine::Node> debugComponents;
    engine::Ref<engine::Node> environmentPivot;
    engine::Ref<engine::Node> platePivot;
    bool showRays = false;

    // ---- state
    bool isCompleted = false;
    bool isLoaded = false;
    glm::vec3 touchPosition{0.f};
    bool previewSaved = true;
    engine::Ref<engine::Node> lastHintedObject;
    glm::vec3 lastHintAngles{0.f};
    glm::vec3 lastHintPan{0.f};
    float lastHintDist = 0.f;
    bool isTouchLocked = false;
    std::shared_ptr<LevelProfile> levelProfile;
    float cameraDistance = 0.f;
    glm::vec3 cameraPanorama{0.f};
    bool canRestoreCameraDistance = false;
    float pressHintMoment = 0.f;
    bool isFirstSelection = false;
    bool isLastUncompletedLevel = false;
    // The first win window of this scene has booked the level: completion, score and the next
    // level. A win that follows in the same scene (a replay or an autofill of the won cake)
    // shows again what that one decided and books nothing.
    struct BookedWin {
        bool booked = false;
        bool backToLevelList = false;
    };
    BookedWin bookedWin;
    // ---- recorder (developer tools for time-lapse videos; nothing in the game turns them on)
    // Base step of the autofill and of the replay, seconds of game time.
    float autoPlayInterval = 0.1f;
    // Off: the selection refresh lights no part.
    bool showItemsSelection = true;
    // On: every fill the player makes appends a record.
    bool recording = false;
    // A continuous replay rebuilds the camera's curves from the records first.
    bool rebuildCameraCurves = true;
    std::shared_ptr<HCRecordsList> recordsList;
    engine::RoutineHandle recordPlayRoutine;
    bool isPlayingRecord = false;
    // Pacing factor of each record's step over the replay's share 0..1; constant 1 by default.
    engine::Curve playbackCurve = engine::Curve::Linear(0.f, 1.f, 1.f, 1.f);
    std::string recordsJson() const;

    // A record due at a moment of a continuous replay.
    struct RecordTrigger {
        std::shared_ptr<HCRecord> record;
        float time = 0.f;
    };

    bool hasWon() const;
    // No base entry of the palette has pieces left. Kept in the outline look, where the parts read
    // it.
    bool isAllBasesColored() const;

    // The selection: exactly one of these is set.
    std::shared_ptr<DecorInfo> decorInfo;
    std::shared_ptr<LayerInfo> layerInfo;
    int baseId = 0, toppingId = 0, ribbonId = 0, plateId = 0, backgroundId = 0, tableId = 0;
    std::shared_ptr<GarnitureInfo> garnitureInfo;

    // ---- start-up
    void CheckIsLevelLastRemaining();
    void SetupSidePanels();
    void SetItemCounts(HCDecorsList& list);
    void RestorePreviousState(HCDecorsList& list, int& checkpoint);
    void OnStartCameraDone();
    void OnSceneFadeComplete();
    void TryReloadCake();
    void OnColorSchemeChanged();
    // The part of type T that holds the piece `obj`, and the piece's index in it.
    template <class T>
    static bool TryGetIndexForPartialObject(engine::Node& obj, T*& parent, int& partIndex);

    // ---- touch, selection and fill
    // A touch-down at a screen position (pixels, bottom left): fills what it can, and reports it.
    bool TouchAt(glm::vec2 screen);
    bool TouchRaycast(glm::vec2 screen);
    // The color number a part shows: its palette entry's position plus one, 0 for none.
    int GetColorNumber(const engine::Node* obj) const;
    bool IsAnyItemSelected() const;
    void ClearSelections();
    void UpdateCakeSelection();
    void ProcessFirstSelection();
    void CheckIsBasesColored();
    void ShowTouchEffect();
    bool IsLastItem() const;
    void OnFill();
    void TryToRestoreCameraState();
    void TutorialUpdateSelection();
    void TutorialResetSelection();
    void TutorialMarkCameraRestorble();
    void OnTutorialComplete();
    void LockTouch() { isTouchLocked = true; }
    void UnlockTouch() { isTouchLocked = false; }

    void OnDecorSelect(std::shared_ptr<const DecorDef> def, std::shared_ptr<DecorInfo> info,
                       bool automatically);
    void OnBaseSelect(std::shared_ptr<const BaseDef> def, std::shared_ptr<LayerInfo> info,
                      bool automatically);
    void OnToppingSelect(std::shared_ptr<const ToppingDef> def, std::shared_ptr<LayerInfo> info,
                         bool automatically);
    void OnRibbonSelect(std::shared_ptr<const RibbonDef> def, std::shared_ptr<LayerInfo> info,
                        bool automatically);
    void OnPlateSelect(std::shared_ptr<const PlateDef> def, bool automatically);
    void OnTableSelect(std::shared_ptr<const TableDef> def, bool automatically);
    void OnBackgroundSelect(std::shared_ptr<const BackgroundDef> def, bool automatically);
    void OnGarnitureSelect(std::shared_ptr<const GarnitureDef> def,
                           std::shared_ptr<GarnitureInfo> info, bool automatically);
    void OnZeroCountReach();
    // Restarts the level; a completed one is colored again as a replay, leaving its progress alone.
    void OnReplayButtonClick();

    // ---- recorder: autofill, replay, camera curves and new takes
    void StartAutofill();
    void SetRecordList(std::shared_ptr<HCRecordsList> list);
    void PlayRecordList();
    void StopRecordList();
    void PauseRecordPlaying();
    void ResumeRecordPalying();
    bool CanResumeRecord() const { return IsRecordPlaying() && !isPlayingRecord; }
    bool CanPauseRecord() const { return IsRecordPlaying() && isPlayingRecord; }
    bool IsRecordPlaying() const { return recordPlayRoutine.running(); }
    void FillAnimCurveBasedOnRecordList();
    void BuildCameraCurves();
    void BuildCameraCurvesBasic();
    void ResetCakeColoring();
    void ResetCamera();
    // The time-lapse clip: the camera's curves as a clip whose events fill each record's part.
    void PrepareAnimation();
    void CheckAndSetupAnimation(bool fillObjList);
    void InsertAnimationEvents();

    // ---- win, pause, exit and previews
    void OnWin();
    void ShowWin();
    void OnWinWindowComplete();
    void OnSceneFadeShown();
    bool TrySaveCakePreview();
    void TrySavePreviewAndRestoreState();
    void OnExitEventButtonClick();
    void OnFullViewButtonClick();
    void OnEditButtonClick();
    void OnRemoveButtonClick();
    void OnOpenCakeButtonClick();
    void OnCakeInfoButtonClick();
    void OnLevelSelect(std::shared_ptr<EpisodeInfo> episode, std::shared_ptr<LevelInfo> level);

    // ---- hints
    void GetHintTargetAndMode(OutlineObject*& obj, engine::Node*& target,
                              GameCamera::FocusMode& mode, float& deltaY);
    bool GetHintedFlag(OutlineObject* obj) const;
    bool UpdateHintedFlag(OutlineObject* obj, bool& oldFlag);
    bool OnHintButtonClick();
    bool IsHintObjectSecondTime();

    // ---- passes and skips
    void PassSelectedWithCameraReset();
    void OnPassSelectedItemClick();
    void OnPassCurrentButtonClick();
    void OnPassButtonClick();
    void OnSkipButtonClick();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPause(bool pause) override;
    void OnFocus(bool focus) override;
    void OnQuit() override;

  private:
    std::shared_ptr<CakeInfo> ChooseCake();
    engine::Routine AutofillRoutine(float interval);
    engine::Routine AutofillObject(OutlineObject& object, float interval);
    engine::Routine PlayRecordListRoutine();
    // A wait of game time that stands still while the replay is paused.
    engine::Routine ReplayWait(float seconds);
    // Step i's duration under the pacing curve, and the yaw-unwrapped camera arrays of the records.
    float RecordStep(int index, int count) const;
    void RecordArrays(std::vector<glm::vec3>& angles, std::vector<glm::vec3>& pan,
                      std::vector<float>& dist, std::vector<float>& durations) const;
    void SetupAnimationEvents(HCPlaybackHelper& playbackHelper);
    void SetupObjectList(HCPlaybackHelper& playbackHelper);
    HCPlaybackHelper& FindOrAddPlaybackHelper();
    engine::Routine Init();
    engine::Routine ShowLoadingScreenRoutine();
    engine::Routine PreloadNextLevelCake(float delay);
    void Subscribe(HCDecorsList& list);

    // The ray test; `hit` and `any` tell what the ray met.
    bool TouchRaycast(glm::vec2 screen, engine::RaycastHit& hit, bool& any);
    bool TouchDispatch(const engine::RaycastHit& hit, glm::vec2 screen, int& checkpoint);
    bool TryFillBackground(const engine::RaycastHit& hit, bool any);
    bool SelectItemByHit(const engine::RaycastHit& hit, HCDecorsList& list);
    bool FillDecor(const engine::RaycastHit& hit, glm::vec2 viewport, int& checkpoint);
    bool FillDecorPart(const engine::RaycastHit& hit, glm::vec2 viewport, int& checkpoint);
    bool FillBase(const engine::RaycastHit& hit, glm::vec2 viewport, glm::vec2 screen,
                  int& checkpoint);
    bool FillTopping(const engine::RaycastHit& hit, glm::vec2 viewport, bool piece);
    bool FillRibbon(const engine::RaycastHit& hit, glm::vec2 viewport, bool piece);
    bool FillPlate(const engine::RaycastHit& hit, glm::vec2 viewport);
    bool FillGarniture(const engine::RaycastHit& hit, glm::vec2 viewport);
    bool FillGarniturePart(const engine::RaycastHit& hit, glm::vec2 viewport, int& checkpoint);
    bool FillTable(const engine::RaycastHit& hit, glm::vec2 viewport);
    void OnSelectGeneric(bool automatically);
    void DrawRay(glm::vec2 screen, bool filled);
    void SetPreviewLook(bool forPicture);
    void ForEachColorablePart(const std::function<void(OutlineObject&)>& fn);
    std::vector<engine::MeshRenderer*> LeaveOutTheUncoloredBackdrop();
    HCDecorsList* Palette() const;

    bool replayContinuous_ = false;
    engine::Ref<Window> winWindow_;
};
