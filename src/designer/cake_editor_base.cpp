#include "designer/cake_editor_base.h"

#include <engine/core/node.h>

#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "cake/live/outline_object_updater.h"

void CakeEditorBase::Awake() {
    instanse_ = this;
    history = std::make_shared<CakeEditHistory>();
}

void CakeEditorBase::Start() {
    // The selection pulse of every outlined part is driven from here, one per cake scene.
    if (!node().GetComponent<OutlineObjectUpdater>()) node().AddComponent<OutlineObjectUpdater>();
    // Decorations placed relative to the controller hang under its object.
    if (cakeModel) cakeModel->controllerNode = node();
}

// Cleared whether or not it still pointed here: a scene never holds two controllers.
void CakeEditorBase::OnDestroy() { instanse_ = nullptr; }
