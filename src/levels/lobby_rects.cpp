/*
 * Creates a named child under a parent node, gives it a rectangle, places it and returns that
 * rectangle so the caller can go on configuring it. Both helpers call AddChild on every use and do
 * not look for an existing child of that name, so they suit building a view, not updating one.
 */
#include "levels/lobby_rects.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace lobby_rects {

engine::RectTransform& Rect(engine::Node& parent, const std::string& name, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
    auto& rect = parent.AddChild(name).AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform& Stretch(engine::Node& parent, const char* name, glm::vec2 insetMin,
                               glm::vec2 insetMax) {
    auto& rect = parent.AddChild(name).AddComponent<engine::RectTransform>();
    rect.StretchToParent(insetMin, insetMax);
    return rect;
}

}  // namespace lobby_rects
