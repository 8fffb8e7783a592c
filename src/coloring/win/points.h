#pragma once
// Points: the row of dots under the win message, one per level of the
// episode in level order. SetCompletedLevel lights the dots of the other
// completed levels and leaves the one just won dim; Play then brings that dot
// up to full strength in the completed color, growing it only where the curve
// overshoots. A row with more dots than the episode has levels hides the dots
// that stand for no level. Lives with its window and can be replayed.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class UiImage;
}
class LevelProfile;

class Points : public engine::Cloneable<Points> {
  public:
    static constexpr float kDimAlpha = 0.25f;
    static constexpr float kBlinkScale = 1.25f;

    std::function<void()> OnPointComplete;
    std::vector<engine::Ref<engine::UiImage>> points;
    engine::Ref<engine::UiImage> currentPoint;
    int currentPointIndex = -1;
    engine::Tween playTween;
    float factor = 0.f;
    engine::Color completedColor{0.937f, 0.275f, 0.451f, 1.f};
    float duration = 0.5f;
    // An empty curve falls back to a back ease out, which overshoots.
    engine::Curve curve;

    void SetCompletedLevel(const LevelProfile& level);
    void Play(float delay);
    void BlinkAll(float delay);
    void CollapseAll(float delay);
    // Collects every image under this node, inactive ones included.
    void PeekPoints();

    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void ApplyFactor();
};
