#pragma once
// Props for the designer's pictures that are no items of the game: the
// search's magnifying glass and the saucer a powder is shown on. Plain
// models, built from the mesh kit like the items.

#include <string>

#include "content/item_model.h"

namespace content {

ItemModel Magnifier();
// The saucer of the powder stills, empty: the picture of no powder.
ItemModel EmptySaucer();
// The designer studio's still of a powder: a bowl heaped with it on a saucer, a few grains spilt;
// `shine` from 0 (matt, as sugar or cocoa) to 1 (a metallic dust).
ItemModel PowderStill(const std::string& name, glm::vec3 color, float shine);

}  // namespace content
