#pragma once
// RectTransformUtils: size and corner placement of UI rectangles, used all
// over the game's UI. Sizes change about the pivot; corner positions are in
// the parent's space and keep z.

#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class RectTransformUtils {
  public:
    static void SetDefaultScale(engine::RectTransform& rect);
    static void SetPivotAndAnchors(engine::RectTransform& rect, glm::vec2 v);
    static glm::vec2 GetSize(const engine::RectTransform& rect);
    static float GetWidth(const engine::RectTransform& rect);
    static float GetHeight(const engine::RectTransform& rect);
    static void SetPivotPosition(engine::RectTransform& rect, glm::vec2 p);
    static void SetLeftBottomPosition(engine::RectTransform& rect, glm::vec2 p);
    static void SetLeftTopPosition(engine::RectTransform& rect, glm::vec2 p);
    static void SetRightBottomPosition(engine::RectTransform& rect, glm::vec2 p);
    static void SetRightTopPosition(engine::RectTransform& rect, glm::vec2 p);
    static void SetSize(engine::RectTransform& rect, glm::vec2 newSize);
    static void SetWidth(engine::RectTransform& rect, float w);
    static void SetHeight(engine::RectTransform& rect, float h);
    // On screen, in pixels from the top left of the screen.
    static engine::Rect GetScreenRect(const engine::RectTransform& rect,
                                      const engine::Canvas& canvas);
};
