#pragma once
// CakeEditorBase: the base of every scene controller that owns a cake (the
// coloring level, the designer, the previews). It gives the rest of the game
// one place to reach the current scene's cake and its undo history: the
// static instanse(). It is not the cake itself (that is the CakeModel it
// points at) and owns nothing of the scene; the scene's node owns the
// controller.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>

#include "designer/history/cake_edit_history.h"

class CakeModel;
class DecorInfo;
class EditorUIManager;
class GarnitureInfo;

class CakeEditorBase : public engine::Component {
  public:
    // The controller of the current scene, or null.
    static CakeEditorBase* instanse() { return instanse_; }

    engine::Ref<CakeModel> cakeModel;
    // The designer UI of this scene; null in scenes without it.
    engine::Ref<EditorUIManager> uiManager;
    // The scene's undo history: made with the controller, never saved.
    std::shared_ptr<CakeEditHistory> history;
    engine::Event<> OnCakeChange;

    // Called when the user begins an edit; the base does nothing.
    virtual void OnCakeEditing() {}
    // The pickers of the context menus: mark the item in the strips of the active decoration or
    // garnish mode. Only the level designer has such strips; other controllers do nothing.
    virtual void SetDecorSelection(const DecorInfo&) {}
    virtual void SetGarnitureSelection(const GarnitureInfo&) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    // Raises OnCakeChange; nothing without subscribers.
    void ReportCakeChange() { OnCakeChange.Invoke(); }

  private:
    static inline CakeEditorBase* instanse_ = nullptr;
};
