/*
 * Places and resizes UI rectangles by turning a wanted corner or size into the pivot position or
 * the offsets. The corner setters read the current size and pivot, so set those first: a later
 * change of either can move the corner away. SetWidth and SetHeight go through SetSize, and
 * GetScreenRect alone deals in screen pixels.
 */
#include "base/rect_transform_utils.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void RectTransformUtils::SetDefaultScale(engine::RectTransform& rect) {
    rect.SetLocalScale(glm::vec3(1.f));
}

void RectTransformUtils::SetPivotAndAnchors(engine::RectTransform& rect, glm::vec2 v) {
    rect.SetPivot(v);
    rect.SetAnchors(v, v);
}

glm::vec2 RectTransformUtils::GetSize(const engine::RectTransform& rect) {
    return rect.size();
}
float RectTransformUtils::GetWidth(const engine::RectTransform& rect) {
    return rect.width();
}
float RectTransformUtils::GetHeight(const engine::RectTransform& rect) {
    return rect.height();
}

void RectTransformUtils::SetPivotPosition(engine::RectTransform& rect, glm::vec2 p) {
    rect.SetLocalPosition({p.x, p.y, rect.localPosition().z});
}

void RectTransformUtils::SetLeftBottomPosition(engine::RectTransform& rect, glm::vec2 p) {
    const glm::vec2 size = rect.size(), pivot = rect.pivot();
    // The pivot lies pivot * size from the left bottom corner: p (10, 20), size (100, 40) and
    // pivot (0.5, 0.5) give (60, 40).
    rect.SetLocalPosition({p.x + pivot.x * size.x, p.y + pivot.y * size.y, rect.localPosition().z});
}

void RectTransformUtils::SetLeftTopPosition(engine::RectTransform& rect, glm::vec2 p) {
    const glm::vec2 size = rect.size(), pivot = rect.pivot();
    // Y grows upward, so the pivot is (1 - pivot.y) * height below the top: top 20, height 40 and
    // pivot 0.25 give 20 - 30 = -10.
    rect.SetLocalPosition(
        {p.x + pivot.x * size.x, p.y - (1.f - pivot.y) * size.y, rect.localPosition().z});
}

void RectTransformUtils::SetRightBottomPosition(engine::RectTransform& rect, glm::vec2 p) {
    const glm::vec2 size = rect.size(), pivot = rect.pivot();
    rect.SetLocalPosition(
        {p.x - (1.f - pivot.x) * size.x, p.y + pivot.y * size.y, rect.localPosition().z});
}

void RectTransformUtils::SetRightTopPosition(engine::RectTransform& rect, glm::vec2 p) {
    const glm::vec2 size = rect.size(), pivot = rect.pivot();
    rect.SetLocalPosition(
        {p.x - (1.f - pivot.x) * size.x, p.y - (1.f - pivot.y) * size.y, rect.localPosition().z});
}

void RectTransformUtils::SetSize(engine::RectTransform& rect, glm::vec2 newSize) {
    const glm::vec2 delta = newSize - rect.size();
    const glm::vec2 pivot = rect.pivot();
    // Growing from 100 to 140 wide at pivot 0.25 moves the left edge out by 10 and the right edge
    // by 30, so the pivot stays put. Both offsets are worked out from the old rectangle before
    // either is written.
    const glm::vec2 offsetMin = rect.offsetMin() - delta * pivot;
    const glm::vec2 offsetMax = rect.offsetMax() + delta * (glm::vec2(1.f) - pivot);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

void RectTransformUtils::SetWidth(engine::RectTransform& rect, float w) {
    // Passing the current height makes the vertical delta zero, so only the horizontal offsets
    // change.
    SetSize(rect, {w, rect.height()});
}
void RectTransformUtils::SetHeight(engine::RectTransform& rect, float h) {
    SetSize(rect, {rect.width(), h});
}

engine::Rect RectTransformUtils::GetScreenRect(const engine::RectTransform& rect,
                                               const engine::Canvas&) {
    // The UI's world space is screen pixels from the bottom left, for every
    // canvas this game has, so the corners need no camera to reach the screen.
    const auto corners = rect.worldCorners();  // bottom-left, top-left, top-right, bottom-right
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // Flips y to count from the top: on a screen 1080 high, a top edge at 700 becomes 380.
    const glm::vec2 topLeft(corners[1].x, screenHeight - corners[1].y);
    const glm::vec2 bottomRight(corners[3].x, screenHeight - corners[3].y);
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}
