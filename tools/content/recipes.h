#pragma once
// Every item the game ships, each a short recipe over the mesh kit. The
// catalogue names items; a recipe is found by the item's name and kind.

#include <functional>
#include <string>
#include <vector>

#include "content/item_kit.h"

namespace content {

struct Recipe {
    ItemKind kind;
    std::string name;
    std::function<ItemBuild()> build;
};

const std::vector<Recipe>& Recipes();
const Recipe* FindRecipe(ItemKind kind, const std::string& name);

// How far every plate reaches from the cake's axis, at the bottom tier's scale: a hand's width
// beyond a round tier and just past a square tier's corners, so that the coloring camera, which
// fits the tiers' width, keeps the plate in view too.
inline constexpr float kPlateRadius = 0.13f;

// Tier sizes at scale 1, shared by bases, toppings, ribbons and garnishes.
struct TierSize {
    float radius;  // half-width for square tiers
    float height;
    bool square;
    bool heart = false;  // a heart's plan; `radius` is its reach from the axis
};
TierSize SizeOf(const std::string& shape);

}  // namespace content
