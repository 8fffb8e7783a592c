#pragma once
// LevelSelectWindow: zooms a level's picture up from where it sits (a
// thumbnail) into the window's own frame. The opener hands over the image
// it starts from, then plays the zoom. A tap outside does not close it.
#include <functional>

#include "app/windows/window.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

class LevelSelectWindow : public engine::Cloneable<LevelSelectWindow, Window> {
  public:
    static constexpr const char* kName = "LevelSelectWindow";
    static constexpr float kZoomSeconds = 0.25f;
    static constexpr float kFill = 0.9f;

    engine::Ref<engine::UiImage> previewImage;
    engine::Ref<engine::RectTransform> container;

    // The picture, look and size of `originImage`, at its place on screen.
    void SetOrigin(const engine::UiImage& originImage);
    // Grows the picture until its narrower side spans 90% of the frame's and moves it there.
    void PlayEffect(std::function<void()> onComplete = {});
    // The zoom factor for a picture of `picture` size in a frame of `frame` size.
    static float ZoomFactor(glm::vec2 picture, glm::vec2 frame);

    void OnOutsideClick() override {}
    void RemapRefs(const engine::RefRemap& remap) override;
};
