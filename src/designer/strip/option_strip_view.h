#pragma once
// The designer's option strip as a scene piece: a rounded bar holding a
// horizontal scroll view, the hidden item template (picture under a mask,
// frame, selection mark, loading indicator, and the item's own strip of
// variations) and the EditModePanel that copies it. Only nodes and looks.

#include <string>

#include <glm/vec2.hpp>

class EditModePanel;
namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace OptionStripView {

inline constexpr float kHeight = 260.f;

// A strip anchored to the bottom of `parent`, its bottom edge `bottom` canvas units up.
EditModePanel& Build(engine::Node& parent, const std::string& name, float bottom);

}  // namespace OptionStripView
