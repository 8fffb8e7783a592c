#pragma once
// ChallengeInfo: a random challenge: the cake the player starts from and the
// fixed set of items to finish it with. Built from a seed (a random shape of
// one to three tiers, one base, a plate, items from the whole catalogue) or
// from a shipped theme folder (its first cake without decorations, and the
// decorations of all its cakes as most of the items). Every random choice is
// drawn from one seeded generator in a fixed order, so a seed always gives
// the same challenge. Lives with the random challenge scene.

#include <engine/text/random.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/tools/challenge_item_info.h"

class CakeInfo;

class ChallengeInfo {
  public:
    // A seeded challenge offers this many items while every shape has a topping and a ribbon.
    static constexpr int kItemCount = 28;
    // A theme's own decorations plus its picks fill this many places before the extra draws.
    static constexpr int kThemeItemCount = 20;
    static constexpr int kThemeExtraDecorations = 8;
    // New seeds are drawn from 0 .. kSeedLimit - 1.
    static constexpr int kSeedLimit = 999999;
    // A search for an item not yet offered gives up after this many draws and takes the last.
    static constexpr int kMaxDraws = 100;
    static constexpr float kTierScaleStep = 1.25f;

    std::shared_ptr<CakeInfo> cakeInfo;
    std::vector<ChallengeItemInfo> items;
    int seed = -1;
    int presetToppingId = 0;
    int presetRibbonId = 0;
    int presetPlateId = 0;

    // A new seed from the clock.
    ChallengeInfo();
    explicit ChallengeInfo(int seed);
    // The theme in the shipped folder `path` ("SavedCakes/" + its name).
    explicit ChallengeInfo(const std::string& path);
    // The theme with the item choice of `seed`: the same seed gives the same challenge again.
    ChallengeInfo(const std::string& path, int seed);

  private:
    struct Counts {
        int toppings = 0;
        int ribbons = 0;
        int plates = 0;
    };
    void BuildSeeded();
    void BuildTheme(const std::string& path);
    void TakePresets();
    Counts DrawCounts(const std::vector<std::shared_ptr<const ToppingDef>>& toppings,
                      const std::vector<std::shared_ptr<const RibbonDef>>& ribbons);
    void AddItems(int decorations, const Counts& counts, const std::vector<std::shared_ptr<const ToppingDef>>& toppings,
                  const std::vector<std::shared_ptr<const RibbonDef>>& ribbons);
    static bool HasDecor(const std::vector<ChallengeItemInfo>& list, const DecorDef& def);
    static int DrawSeed();

    engine::Random random;
};
