#pragma once
// CakeEditor: the level designer's scene controller. It opens a cake on its
// first frame (the cake back from a play-test, or a copy of the catalogue's
// first template), switches the edit modes from the mode strip and the
// current tier from the tier list, keeps the undo and redo buttons in step
// with the history, loads and resets whole cakes as undoable steps, frames
// the cake once every part has loaded, and moves whole cakes in and out:
// saved cakes, the clipboard, a shared file, the autosave and the play-test
// (cake_editor_saving.cpp), and the camera overrides and level-list tools
// (cake_editor_camera.cpp). It owns its modes; the scene's node owns it.

#include <engine/core/object.h>
#include <engine/core/routine.h>
#include <engine/text/date_time.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/cake_editor_base.h"
#include "designer/edit_mode_type.h"
#include "designer/modes/cake_edit_mode.h"

class CakeEntry;
class CakeInfo;
class DecorInfo;
class GarnitureInfo;
class SavePreviewCamera;
struct TemplateData;
struct CakeEntry;
namespace engine {
class Node;
class Texture;
}  // namespace engine

class CakeEditor : public engine::Cloneable<CakeEditor, CakeEditorBase> {
  public:
    // The tabs of the mode strip, in strip order.
    static const std::vector<EditModeType> modeTypes;
    // The tabs of an older strip; kept for reference, nothing reads it.
    static const std::vector<EditModeType> modeTypesLegacy;
    // The starting cake, built from the catalogue's first template when a designer opens.
    static inline std::shared_ptr<CakeInfo> emptyCake;

    static constexpr const char* kSceneName = "LevelDesign";
    static constexpr const char* kPlaytestScene = "HCSilhouetteLevel";

    EditModeType currentModeType = EditModeType::None;
    CakeEditMode* currentEditMode = nullptr;
    // One object per mode, each made with this controller on its first frame (a mode set
    // before then is kept); a type without one leaves no mode active.
    std::shared_ptr<CakeEditMode> baseEditMode, toppingEditMode, decorEditMode, ribbonEditMode, layersEditMode,
        particlesEditMode, plateEditMode, backgroundEditMode, garnitureEditMode, tableEditMode;

    engine::Ref<engine::Node> environmentPivot;
    engine::Ref<engine::Node> platePivot;
    engine::Ref<SavePreviewCamera> previewCamera;
    engine::DateTime lastSaveTime;
    bool isCakeModified = false;

    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void OnDestroy() override;

    void SetEditMode(EditModeType modeType);
    CakeEditMode* ModeFor(EditModeType modeType) const;
    // Replaces the cake as one undoable step. A cake without tiers is refused
    // (false) before anything changes, so the open cake and its history stay.
    bool LoadCake(std::shared_ptr<CakeInfo> cakeInfo);
    void ResetCake();
    // A new cake from a catalogue template, each tier on its shape's default base; one undoable step.
    bool StartFromTemplate(const TemplateData& templateData);
    void OnUndoButtonClick();
    void OnRedoButtonClick();
    // Nothing while a mode other than the decoration (garnish) mode is active.
    void SetDecorSelection(const DecorInfo& decorInfo) override;
    void SetGarnitureSelection(const GarnitureInfo& garnitureInfo) override;

    // Saving, clipboard, sharing, autosave and play-test.
    void OnSaveButtonClick();
    void OnLoadButtonClick();
    void OnCopyButtonClick();
    void OnPasteButtonClick();
    void OnShareAsTextFileButtonClick();
    void OnPlaytestButtonClick();
    void SaveCake(const std::string& name);
    // Stores the cake in the autosave slot when it changed since the last save.
    void AutoSave();

    // Camera overrides and level-list tools; modifier keys are read at the click.
    void OnSetCameraButtonClick();
    void OnResetCameraButtonClick();
    void OnRestoreCameraButtonClick();
    void OnPlayStartAnimationButtonClick();
    void OnLoadLevelFromLevelListButtonClick();
    void OnSaveCakeToLevelListButtonClick();
    void OnSavePreviewToLevelListButtonClick();
    void OnDeleteCakeFromLevelListButtonClick();
    // Opens a shipped level's cake ("HCLevels/<episode>/<level>/cake"); false when it cannot be read.
    bool OpenLevelCake(const std::string& episodePath, const std::string& levelId);
    // What the browser's author tools do with a picked level.
    void ShowLevelAuthor(const std::string& episodePath, const std::string& levelId, const std::string& author);
    void AskForLevelAuthor(const std::string& episodePath, const std::string& levelId, const std::string& author);

  private:
    void CreateModes();
    void SetupUI();
    void SetBuiltUIVisible(bool visible);
    void OnEditModeSelect(EditModeType mode);
    void OnCakeLayerSelect(int newLayerIndex);
    void OnHistoryChanged();
    void OnHistoryMarksModified() { isCakeModified = true; }
    void OnFullViewButtonClick();
    void OnSceneFadeInStart() { AutoSave(); }
    void RebuildLayerList();
    void ApplyCameraOverrides();
    void ReplaceCake(std::shared_ptr<CakeInfo> next, int currentLayer);
    void MarkSaved();
    // Opens a cake of the store in place of this one; a message when it cannot be read.
    void LoadEntry(const CakeEntry& entry);
    std::shared_ptr<engine::Texture> TakePreview();
    engine::Routine Opening();
    engine::Routine FrameWhenLoaded();

    bool opened_ = false;
    int layerRowsCount_ = -1;
};

class EditorUIManager;
// The designer's UI under `parent`, registered in `ui` and wired to `editor`.
void BuildDesignerUi(engine::Node& parent, CakeEditor& editor, EditorUIManager& ui);
// Only the mode tabs, the two option strips, the search and the tier list, on a canvas of their
// own under `parent`, registered in `ui`: for a scene whose other controls are its own.
engine::Node& BuildDesignerStrips(engine::Node& parent, EditorUIManager& ui);
void RegisterLevelDesignScene();
