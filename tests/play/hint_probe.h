#pragma once

// What the hint play tests read of the open coloring level: its editor, and the node a hint on
// the selected entry would show.

#include <exception>

#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "designer/cake_editor_base.h"
#include "engine/core/node.h"

namespace hintprobe {

inline HCSilhouetteEditor* Editor() { return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); }

// The hint's target node for the selected entry, when the hint looks at a whole decoration.
inline engine::Node* DecorHintTarget() {
    HCSilhouetteEditor* editor = Editor();
    if (!editor) return nullptr;
    OutlineObject* obj = nullptr;
    engine::Node* target = nullptr;
    GameCamera::FocusMode mode = GameCamera::FocusMode::Base;
    float deltaY = 0.f;
    try {
        editor->GetHintTargetAndMode(obj, target, mode, deltaY);
    } catch (const std::exception&) {
        return nullptr;
    }
    return mode == GameCamera::FocusMode::Decor ? target : nullptr;
}

}  // namespace hintprobe
