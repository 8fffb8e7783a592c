#pragma once
// Props for the designer's pictures that are no items of the game: the
// search's magnifying glass and the saucer a powder is shown on. Plain
// models, built from the mesh kit like the items.

#include <optional>

#include "content/item_model.h"

namespace content {

ItemModel Magnifier();
// A saucer with a heap of powder of `color` on it; an empty saucer without one.
ItemModel PowderDish(std::optional<glm::vec3> color);

}  // namespace content
