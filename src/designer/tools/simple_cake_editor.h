#pragma once
// SimpleCakeEditor: the reduced full editor of the random challenge. It works
// on the random editor's cake with the random editor's undo history, through
// six of the designer's edit modes chosen on the designer mode strip, and the
// designer tier list. It is not the scene's controller: it never becomes
// instanse and starts without a history of its own (the random editor hands
// it its own). The scene's node owns it; it owns its modes.

#include <engine/core/object.h>

#include <memory>
#include <vector>

#include "designer/cake_editor_base.h"
#include "designer/edit_mode_type.h"

class CakeEditMode;

class SimpleCakeEditor : public engine::Cloneable<SimpleCakeEditor, CakeEditorBase> {
  public:
    // The tabs of the mode strip, in strip order.
    static const std::vector<EditModeType> modeTypes;

    EditModeType currentModeType = EditModeType::Base;
    CakeEditMode* currentEditMode = nullptr;
    // True while the view switch shows this editor's controls and its mode is the active one.
    bool inUse = false;
    std::shared_ptr<CakeEditMode> baseEditMode, toppingEditMode, decorEditMode, ribbonEditMode, layersEditMode,
        particlesEditMode, plateEditMode, backgroundEditMode;

    // Deactivates the current mode and activates the one of `type`; a type without a mode here leaves none active.
    void SetEditMode(EditModeType type);
    CakeEditMode* ModeFor(EditModeType type) const;

    // After the random editor: its cake is in place when the first mode fills its strips.
    int ExecutionOrder() const override { return 10; }
    void Awake() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnEditModeSelect(EditModeType type);
    void OnCakeLayerSelect(int index);
    void RebuildLayerList();
    int layerRowsCount_ = -1;
    int layerRowsCurrent_ = -1;
};
