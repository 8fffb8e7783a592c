#pragma once
// The two ways the lobby's views place a rectangle: by anchors, pivot, size and position, or
// stretched over its parent less insets. Shared by the level list and the level-list editor.
#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace lobby_rects {

// A new child `name` of `parent` with the given anchors, pivot, size and anchored position.
engine::RectTransform& Rect(engine::Node& parent, const std::string& name, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                            glm::vec2 position = {0.f, 0.f});

// A new child `name` of `parent` covering the parent's rectangle less the insets at its lower
// left and upper right.
engine::RectTransform& Stretch(engine::Node& parent, const char* name, glm::vec2 insetMin = {0, 0},
                               glm::vec2 insetMax = {0, 0});

}  // namespace lobby_rects
