#pragma once
// Flying stars: one-shot components on a copy of a hidden template object
// (with a canvas group of its own). The thrower sets the path, scale and
// delay before the copy's first frame; on that frame the copy flies, raises
// OnComplete once and destroys its own object. FlyingImage bends its path
// through a point beside the middle in two half-second legs; FlyingImageSimple
// flies straight in one second. Game time, unless `unscaledTime`.

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
}

class FlyingImage : public engine::Cloneable<FlyingImage> {
  public:
    static constexpr float kLegDuration = 0.5f;

    std::function<void(FlyingImage&)> OnComplete;
    bool unscaledTime = false;
    glm::vec3 fromPosition{0.f};
    glm::vec3 toPosition{0.f};
    float fromScale = 0.75f;
    float toScale = 1.f;
    float startDelay = 0.f;
    // Offset of the bend from the middle of the path; x and y only.
    glm::vec3 centerOffset{2.f, 0.f, 0.f};

    // The bend point of the path.
    glm::vec2 BendPoint() const;
    void Start() override;

  private:
    void Finish();
};

class FlyingImageSimple : public engine::Cloneable<FlyingImageSimple> {
  public:
    static constexpr float kDuration = 1.f;
    static constexpr float kEndAlpha = 0.5f;

    std::function<void(FlyingImageSimple&)> OnComplete;
    bool unscaledTime = false;
    glm::vec3 fromPosition{0.f};
    glm::vec3 toPosition{0.f};
    float toScale = 1.f;
    float fromScale = 0.75f;
    float startDelay = 0.f;

    void Start() override;
};
