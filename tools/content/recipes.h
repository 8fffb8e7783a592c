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

// Tier sizes at scale 1, shared by bases, toppings, ribbons and garnishes.
struct TierSize {
    float radius;  // half-width for square tiers
    float height;
    bool square;
};
TierSize SizeOf(const std::string& shape);

}  // namespace content
