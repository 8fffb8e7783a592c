#pragma once
// BottomRectAdjuster: keeps a UI rectangle's bottom edge clear of the ad
// banner, or, without one, of the bottom of a full-screen app that lies
// outside the safe area. It follows the banner as it is shown and hidden,
// gliding in 0.2 s. A component on the adjusted rectangle; the safe area is
// read once, on its first frame. Main thread only.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class BottomRectAdjuster : public engine::Cloneable<BottomRectAdjuster> {
  public:
    static constexpr float kSeconds = 0.2f;

    // Canvas units of the bottom inset that the layout already absorbs.
    float safeAreaIntersection = 0.f;
    // The app covers the whole screen (a phone), so the inset matters.
    bool fullScreen = true;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Tween offsetTween;
    glm::vec2 destOffset{0.f};
    engine::Rect lastSafeArea;

    void Adjust(bool immediate);
    void OnBannerChanged();
    float GetSafeAreaBottomOffset() const;
    void SetOffset(glm::vec2 offset, bool immediate);

    void Start() override;
    void OnDestroy() override;
};
