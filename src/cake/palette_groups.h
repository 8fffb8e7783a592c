#pragma once
// PaletteGroups: how a cake description falls into the entries of a number
// palette. The coloring level's strip and the designer's palette preview
// both build from these, so the two always agree on which parts share an
// entry, which description represents it and in which order the entries
// come. Groups hold the descriptions themselves, never copies.

#include <memory>
#include <vector>

class CakeInfo;
class DecorInfo;
class GarnitureInfo;
class LayerInfo;

namespace PaletteGroups {

template <class Info>
struct Group {
    std::shared_ptr<Info> info;  // the representative
    int count = 0;               // members
    std::vector<int> tiers;      // tier indices of the members (tier groups only)
};

// In the order of their first decoration.
std::vector<Group<DecorInfo>> Decors(const CakeInfo& cake);
// Top tier first; a later member with a strictly higher priority represents
// the group; then stably sorted by descending priority.
std::vector<Group<GarnitureInfo>> Garnitures(const CakeInfo& cake);
// Tiers with a ribbon, or a topping, in the order of their first tier.
std::vector<Group<LayerInfo>> Ribbons(const CakeInfo& cake);
std::vector<Group<LayerInfo>> Toppings(const CakeInfo& cake);
// Colorizable tiers only; the representative moves to a member whose base
// priority outranks it; then stably sorted by descending priority.
std::vector<Group<LayerInfo>> Bases(const CakeInfo& cake);

}  // namespace PaletteGroups
