#include "designer/cake_editor_base.h"

#include <engine/core/node.h>

#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "cake/live/outline_object_updater.h"
#include "camera/game_camera.h"

void CakeEditorBase::Awake() {
    instanse_ = this;
    history = std::make_shared<CakeEditHistory>();
    // The camera's hints measure in this scene's cake model, while there is one.
    GameCamera::hintLookups().cakeModel = []() -> engine::Node* {
        CakeEditorBase* scene = CakeEditorBase::instanse();
        return scene && scene->cakeModel ? &scene->cakeModel->node() : nullptr;
    };
}

void CakeEditorBase::Start() {
    // Decorations placed relative to the scene's controller (a figure on the table) stand under
    // this node, which the camera never turns, rather than under the turning cake.
    if (cakeModel) cakeModel->controllerNode = node();
    // The selection pulse of every outlined part is driven from here, one per cake scene.
    if (!node().GetComponent<OutlineObjectUpdater>()) node().AddComponent<OutlineObjectUpdater>();
}

// Cleared whether or not it still pointed here: a scene never holds two controllers.
void CakeEditorBase::OnDestroy() { instanse_ = nullptr; }
