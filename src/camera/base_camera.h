#pragma once
// BaseCamera: marks the main camera of a scene. The windows and the
// scene-change overlay are screen-space canvases that the renderer draws
// after every camera, the windows first and the fade above them; what the
// scene's camera has to do is make sure both managers exist, so that a scene
// opened on its own (a developer opening "BundleQA" directly) still shows
// windows and fades. On its first frame it obtains the window manager, then
// the scene manager, each made from its template when missing; one that
// cannot be made is skipped.

#include "engine/core/component.h"
#include "engine/core/object.h"

class BaseCamera : public engine::Cloneable<BaseCamera> {
  public:
    void Start() override;
};
