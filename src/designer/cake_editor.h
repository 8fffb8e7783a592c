#pragma once
// CakeEditor: the level designer's scene controller. It opens a cake on its
// first frame (the cake back from a play-test, or a copy of the catalogue's
// first template), builds it, frames it in full view once every part has
// loaded, and drives undo and redo through the history of its base. It owns
// nothing of the scene; the scene's node owns it.

#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <memory>

#include "designer/cake_editor_base.h"
#include "designer/edit_mode_type.h"

class CakeInfo;

class CakeEditor : public engine::Cloneable<CakeEditor, CakeEditorBase> {
  public:
    engine::Ref<engine::Node> platePivot;
    engine::Ref<engine::Node> environmentPivot;
    std::shared_ptr<CakeInfo> emptyCake;
    EditModeType currentModeType = EditModeType::None;
    bool isCakeModified = false;

    void Start() override;
    void OnDestroy() override;

    void OnUndoButtonClick();
    void OnRedoButtonClick();
    void OnFullViewButtonClick();

  private:
    engine::Routine Opening();
    engine::Routine FrameWhenLoaded();
    engine::Subscription modifiedSubscription_{};
};

inline constexpr const char* kLevelDesignScene = "LevelDesign";
void RegisterLevelDesignScene();
