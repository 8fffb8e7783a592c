/*
 * Builds the palette groups by walking the cake once and comparing each part with the
 * representatives of the groups found so far. A part that matches none opens a new group, so
 * groups start out in order of first appearance. Garnishes and bases may then change
 * representative and are sorted by its priority, while the other kinds keep their first member and
 * order.
 */
#include "cake/palette_groups.h"

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"

namespace PaletteGroups {
namespace {

// Tests only the current representative, always as the first argument, because matching need not
// be symmetric. The returned pointer goes stale once a group is added to the vector.
template <class Info, class Matches>
Group<Info>* FindGroup(std::vector<Group<Info>>& groups, const Info& candidate, Matches matches) {
    for (auto& g : groups)
        if (matches(*g.info, candidate)) return &g;
    return nullptr;
}

template <class Skip, class Matches, class Prefer>
std::vector<Group<LayerInfo>> TierGroups(const CakeInfo& cake, Skip skip, Matches matches, Prefer prefer) {
    std::vector<Group<LayerInfo>> groups;
    for (std::size_t i = 0; i < cake.layerInfos.size(); ++i) {
        const auto& tier = cake.layerInfos[i];
        // Skipped tiers still use up an index, so the stored numbers stay positions in layerInfos.
        if (!tier || skip(*tier)) continue;
        if (auto* g = FindGroup(groups, *tier, matches)) {
            ++g->count;
            g->tiers.push_back(static_cast<int>(i));
            if (prefer(*g->info, *tier)) g->info = tier;
        } else {
            groups.push_back({tier, 1, {static_cast<int>(i)}});
        }
    }
    return groups;
}

constexpr auto kNever = [](const LayerInfo&, const LayerInfo&) { return false; };

}  // namespace

// Leaves tiers empty, since decorations are read from the cake and not from a tier.
std::vector<Group<DecorInfo>> Decors(const CakeInfo& cake) {
    std::vector<Group<DecorInfo>> groups;
    for (const auto& d : cake.decorInfos) {
        if (!d) continue;
        if (auto* g = FindGroup(groups, *d, [](const DecorInfo& a, const DecorInfo& b) { return a.Match(&b); }))
            ++g->count;
        else
            groups.push_back({d, 1, {}});
    }
    return groups;
}

std::vector<Group<GarnitureInfo>> Garnitures(const CakeInfo& cake) {
    std::vector<Group<GarnitureInfo>> groups;
    for (std::size_t i = 0; i < cake.layerInfos.size(); ++i) {
        const auto& tier = cake.layerInfos[i];
        if (!tier) continue;
        for (const auto& gi : tier->garnitureInfos) {
            if (!gi) continue;
            auto* g =
                FindGroup(groups, *gi, [](const GarnitureInfo& a, const GarnitureInfo& b) { return a.Match(&b); });
            if (!g) {
                groups.push_back({gi, 1, {static_cast<int>(i)}});
                continue;
            }
            ++g->count;
            // A tier with two matching garnishes is listed twice, which keeps tiers as long as
            // count.
            g->tiers.push_back(static_cast<int>(i));
            // Strictly lower, so a tie keeps the earlier one: priorities 3, 5, 5 end with the
            // second garnish.
            if (g->info->orderPriority < gi->orderPriority) g->info = gi;
        }
    }
    // Sorting waits until the representatives are final, as replacing one can raise its group's
    // priority.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.info->orderPriority > b.info->orderPriority; });
    return groups;
}

std::vector<Group<LayerInfo>> Ribbons(const CakeInfo& cake) {
    return TierGroups(
        cake, [](const LayerInfo& l) { return l.ribbonId <= 0; },
        [](const LayerInfo& a, const LayerInfo& b) { return LayerInfoExtensions::RibbonMatch(a, &b); }, kNever);
}

std::vector<Group<LayerInfo>> Toppings(const CakeInfo& cake) {
    return TierGroups(
        cake, [](const LayerInfo& l) { return l.toppingId <= 0; },
        [](const LayerInfo& a, const LayerInfo& b) { return LayerInfoExtensions::ToppingMatch(a, &b); }, kNever);
}

std::vector<Group<LayerInfo>> Bases(const CakeInfo& cake) {
    auto groups = TierGroups(
        cake, [](const LayerInfo& l) { return l.baseNonColorizable; },
        [](const LayerInfo& a, const LayerInfo& b) { return LayerInfoExtensions::BaseMatch(a, &b); },
        [](const LayerInfo& rep, const LayerInfo& l) { return LayerInfoExtensions::HasBasePrioty(rep, l); });
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.info->baseOrderPriority > b.info->baseOrderPriority;
    });
    return groups;
}

}  // namespace PaletteGroups
