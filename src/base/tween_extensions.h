#pragma once
// Tweens of UI values the engine's tweens do not reach by reference: a layout
// group's spacing, a rectangle's height (about its pivot) and its lower-left
// offset. Each tween belongs to the component it animates and ends with it.
//
// ImageExtensions::SetAlpha keeps a graphic's color and sets its alpha.

#include <glm/glm.hpp>

#include "engine/core/tween.h"

namespace engine {
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
}  // namespace engine

class TweenExtensions {
  public:
    static engine::Tween DoSpacing(engine::HorizontalOrVerticalLayoutGroup& layoutGroup,
                                   float endValue, float duration);
    static engine::Tween DoHeight(engine::RectTransform& rect, float endValue, float duration);
    static engine::Tween DoOffsetMin(engine::RectTransform& rect, glm::vec2 endValue,
                                     float duration);
};

class ImageExtensions {
  public:
    // `alpha` is clamped to 0..1.
    static void SetAlpha(engine::Graphic& image, float alpha);
};
