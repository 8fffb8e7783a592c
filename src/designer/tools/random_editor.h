#pragma once
// RandomEditor: the controller of the random challenge (scene "RandomLevel").
// The player gets a starting cake and a fixed set of items (ChallengeInfo)
// and finishes the cake with them: decorations are picked from the item grid
// and placed by touch, toppings, ribbons and plates are swapped from it. The
// player can undo and redo, save and load cakes, copy and paste the cake's
// JSON, fix camera angles, play-test the cake, and start over from a new or a
// typed seed.
//
// `storedSeed` and `themeIndex` live for the process, so a reload, a typed
// seed and the return from a play-test rebuild the challenge from them; the
// challenge, the history and the cake live with the scene.
//
// RandomUIManager: the scene's registry of the random mode's widgets.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cake/item_defs.h"
#include "designer/cake_editor_base.h"

namespace engine {
class Node;
class Button;
class CanvasGroup;
class InputField;
}  // namespace engine
class SavePreviewCamera;
class CakeInfo;
class RandomItemsList;
class RandomItem;
class ChallengeInfo;
class CakeLoadPanel;
class CakeEditMode;
class DecorRandomMode;
class SimpleCakeEditor;
class LastUsedDecorsList;
struct CakeEntry;

class RandomUIManager : public engine::Cloneable<RandomUIManager> {
  public:
    static RandomUIManager* instance() { return instance_; }

    engine::Ref<engine::Node> layerSelectorObj;
    engine::Ref<engine::Button> layerButtonSource;
    std::vector<engine::Ref<engine::Button>> layerButtons;
    engine::Ref<engine::Button> fullViewButton;
    engine::Ref<CakeLoadPanel> loadPanel;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> redoButton;
    engine::Ref<engine::Node> undoFlashButton;
    engine::Ref<engine::Node> redoFlashButton;
    engine::Ref<engine::CanvasGroup> undoIcon;
    engine::Ref<engine::CanvasGroup> redoIcon;

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    static inline RandomUIManager* instance_ = nullptr;
};

class RandomEditor : public engine::Cloneable<RandomEditor, CakeEditorBase> {
  public:
    static constexpr const char* kSceneName = "RandomLevel";
    static constexpr const char* kPlaytestScene = "HCSilhouetteLevel";
    static constexpr const char* kThemesManifest = "SavedCakes/manifest";
    static constexpr const char* kThemesFolder = "SavedCakes/";

    static inline int storedSeed = -1;
    static inline int themeIndex = -1;

    engine::Ref<engine::Node> environmentPivot;
    engine::Ref<engine::Node> platePivot;
    engine::Ref<SavePreviewCamera> previewCamera;
    engine::Ref<RandomItemsList> itemsList;
    engine::Ref<LastUsedDecorsList> lastUsedList;
    engine::Ref<engine::Node> seedPanel;
    engine::Ref<engine::InputField> seedInputField;
    engine::Ref<RandomUIManager> uiManager;
    // The reduced full editor of the scene: it works with this controller's history.
    engine::Ref<SimpleCakeEditor> simpleEditor;
    std::shared_ptr<ChallengeInfo> challengeInfo;
    bool overrideCamera = false;
    glm::vec3 cameraAngles{0.f};
    // The decoration the next touch on the cake places; none when nothing is picked.
    std::shared_ptr<const DecorDef> pickedDecor;
    // The active mode: the random decoration mode, which hands the picked decoration to the touch controller.
    CakeEditMode* currentEditMode = nullptr;
    std::shared_ptr<DecorRandomMode> decorRandomMode;

    void OnUndoButtonClick();
    void OnRedoButtonClick();
    void OnReloadButtonClick();
    void OnDecorButtonClick();
    void OnSaveButtonClick();
    void OnLoadButtonClick();
    void OnSeedButtonClick();
    void OnUpdateSeedButtonClick();
    void OnPlaytestButtonClick();
    void OnCopyButtonClick();
    void OnPasteButtonClick();
    void OnSetCameraButtonClick();
    void OnRestoreCameraButtonClick();
    void OnResetCameraButtonClick();
    void OnFullViewButtonClick();

    // Replaces the whole cake as one undo step; false (the cake kept) for a cake without tiers.
    bool LoadCake(std::shared_ptr<CakeInfo> cake);
    // Loads a saved cake; a missing or unreadable one keeps the current cake and says so.
    bool LoadEntry(const CakeEntry& entry);
    void ClearSelection();
    void OnLayerSelect(int index);

    void OnDecorPick(RandomItem& item);
    void OnToppingPick(RandomItem& item);
    void OnRibbonPick(RandomItem& item);
    void OnPlatePick(RandomItem& item);

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    std::shared_ptr<ChallengeInfo> ChooseChallenge();
    void AdjustPlateAndEnvironment();
    void RefreshUndoRedo();
    void RefreshLayerList();
    void ReportCakeEdited();
    // The mode the player is working in: the full editor's while its controls are shown.
    CakeEditMode* ActiveEditMode() const;
    void SetTouchToPlacement();
    engine::Routine ShowCakeAtFrameEnd();
    engine::Routine FrameWhenLoaded();
    engine::Subscription historySubscription_{};
};

void RegisterRandomLevelScene();
