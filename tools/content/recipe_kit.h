#pragma once
// What every recipe file shares: the patisserie's colors and the sizes the
// kinds of item agree on. Private to the recipes.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/recipes.h"

namespace content {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kBevel = 0.008f;  // the rounding of a tier's edges
inline constexpr float kPlateDrop =
    0.05f;  // every plate is this tall, so tables line up under any of them

// The patisserie's colors.
inline const glm::vec3 kCream = Hex("#FFF1DC"), kVanilla = Hex("#FBE3B4"),
                       kChocolate = Hex("#5C3A2E"), kMilkChoc = Hex("#8A5A40"),
                       kStrawberry = Hex("#E23E57"), kPink = Hex("#F6A9BD"), kMint = Hex("#A9DEC9"),
                       kLemon = Hex("#FFE07A"), kLavender = Hex("#C8B3E6"), kWhite = Hex("#FFFFFF"),
                       kGold = Hex("#E5B85C"), kLeaf = Hex("#5DAA5A"), kOrange = Hex("#F59A3B"),
                       kSky = Hex("#A7D3F2"), kCaramel = Hex("#C98A3E"), kRed = Hex("#D8323C");

// How much the catalogue widens a ribbon on a glazed tier (a drip topping's thickness, plus one),
// so that it lies over the glaze.
inline constexpr float kGlazeWidening = 1.04f;

// The turn of a square garnish's border from its +X axis: the designer snaps garnishes on square
// tiers to this angle plus quarter turns, so a border built turned back by it faces a side.
inline constexpr float kSquareSideTurn = 39.152f;

// The segments a square tier, the square board and the square table round each corner in, enough
// that at the closest zoom no chord of a corner's round cuts in deeper than the rest of the cake's
// outline may: in three or four, a tier's foot line and the glaze's rim over it, and the board's
// and the table's edges, kinked by 20 to 30 degrees at each column there, and their sides shaded
// in flat strips.
inline constexpr int kCornerSegments = 8;

using Bands = std::vector<std::pair<float, glm::vec3>>;

// Appends recipes to a list: add(kind, name, build).
struct RecipeAdder {
    std::vector<Recipe>& recipes;
    void operator()(ItemKind kind, std::string name, std::function<ItemBuild()> build) const {
        recipes.push_back({kind, std::move(name), std::move(build)});
    }
};

// The picture (a PNG) that paints a piped swirl's groove on a PipedSwirl: a narrow shade winding
// up between its coils from the foot to the peak. It tints the colored look only.
std::vector<std::uint8_t> SwirlGroovePicture();

void AddTierRecipes(std::vector<Recipe>& recipes);
void AddDecorRecipes(std::vector<Recipe>& recipes);
void AddEnvironmentRecipes(std::vector<Recipe>& recipes);

}  // namespace content
