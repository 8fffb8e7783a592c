#pragma once
// Palette entries with no looks, for tests of the strip and the level.

#include <engine/core/node.h>

#include "coloring/palette/hc_list_item.h"

inline HCListItem& MakeBareEntry(HCListItem::Kind kind, engine::Node& parent) {
    return HCListItem::AddTo(kind, parent.AddChild("Entry"));
}
