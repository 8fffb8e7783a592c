/*
 * Builds the recipe list once, on first use, and finds recipes by scanning it, so the pointers it
 * hands out hold until the program exits.
 */
#include "content/recipes.h"

#include "content/recipe_kit.h"

namespace content {
namespace {

std::vector<Recipe> MakeRecipes() {
    std::vector<Recipe> r;
    AddTierRecipes(r);
    AddDecorRecipes(r);
    AddEnvironmentRecipes(r);
    return r;
}

}  // namespace

TierSize SizeOf(const std::string& shape) {
    if (shape == "High") return {0.1f, 0.16f, false};
    if (shape == "Short") return {0.1f, 0.07f, false};
    if (shape == "Square") return {0.09f, 0.11f, true};
    if (shape == "SquareShort") return {0.09f, 0.07f, true};
    if (shape == "Heart") return {0.105f, 0.11f, false, true};
    // Names match exactly, case included: "heart" gets this round size, not an error.
    return {0.1f, 0.11f, false};
}

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}

const Recipe* FindRecipe(ItemKind kind, const std::string& name) {
    // The first match wins, so a later duplicate is never found.
    for (const auto& r : Recipes())
        if (r.kind == kind && r.name == name) return &r;
    return nullptr;
}

}  // namespace content
