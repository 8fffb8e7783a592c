#pragma once
// BaseCamera: marks the main camera of a scene. Screen-space canvases that
// the renderer draws after every camera (the game's windows, and its
// scene-change fade above them) belong to whoever shows them; a scene opened
// on its own (a developer opening "BundleQA" directly) must still get them.
// On its first frame the camera runs `prepareOverlays`, which their owner
// sets, so that they exist; nothing when it is unset.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

class BaseCamera : public engine::Cloneable<BaseCamera> {
  public:
    static inline std::function<void()> prepareOverlays;
    void Start() override;
};
