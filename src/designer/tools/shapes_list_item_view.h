#pragma once
// The shape cell that the shape pickers copy once per shape: a rounded card
// in the picker's ground colour, the shape's picture, and an accent frame
// that marks the chosen shape. The picker owns the hidden cell it is built
// under; the cell's ShapesListItem wires the rest.

#include <string>

#include "app/widgets/kit.h"

namespace engine {
class Node;
}  // namespace engine
class ShapesListItem;

// A hidden cell `side` canvas units square named `name` under `strip`, its card and the frame's
// inside painted `ground`.
ShapesListItem& BuildShapeCell(engine::Node& strip, const std::string& name, float side, widgets::ColorKey ground);
