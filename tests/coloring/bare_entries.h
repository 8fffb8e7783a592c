#pragma once
// Palette entries with no looks, for tests of the strip and the level.

#include <engine/core/node.h>

#include <stdexcept>

#include "coloring/palette/hc_list_item.h"

inline HCListItem& MakeBareEntry(HCListItem::Kind kind, engine::Node& parent) {
    using Kind = HCListItem::Kind;
    engine::Node& n = parent.AddChild("Entry");
    switch (kind) {
        case Kind::Decor: return n.AddComponent<HCDecorItem>();
        case Kind::Garniture: return n.AddComponent<HCGarnitureItem>();
        case Kind::Ribbon: return n.AddComponent<HCRibbonItem>();
        case Kind::Topping: return n.AddComponent<HCToppingItem>();
        case Kind::Base: return n.AddComponent<HCBaseItem>();
        case Kind::Plate: return n.AddComponent<HCPlateItem>();
        case Kind::Table: return n.AddComponent<HCTableItem>();
        case Kind::Background: return n.AddComponent<HCBackgroundItem>();
    }
    throw std::logic_error("unknown entry kind");
}
