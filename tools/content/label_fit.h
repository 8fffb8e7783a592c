#pragma once
// Where each numbered part of an item carries its label, and how big. An eye
// looks at the part from the side its number was put on, a little from above,
// as the coloring camera does; the label goes to the middle of the largest
// box of a number's shape that the part shows there unhidden by the item's
// other parts, and is sized to that box, so that its digits stay on the part
// and off its outline. The label's point lies just inside the part, so it
// stays over the part's middle when the cake turns a little. A part of the
// scene behind the cake is seen as the coloring camera sees it: its label goes
// where the opening view shows the part round the cake, and the view a hint on
// it flies to as well; so is a table's, round its plate. A plate's goes on the
// rim that shows in front of the cake, round what the recipe says stands on it.

#include "content/item_kit.h"

namespace content {

// Moves every number pivot of `item` and gives it a scaler ("OutlineNumberScaler", its "scale")
// no larger than 1. A label keeps its size in the world whatever the scale of what carries it, so
// an item that only ever stands scaled up, a garnish on a widened tier or a decoration set larger,
// has that much more room for it: `standsAt` is the smallest scale the item stands at.
void FitLabels(ItemBuild& item, float standsAt = 1.f);

}  // namespace content
