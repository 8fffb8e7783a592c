/*
 * Builds a challenge in one pass inside the constructor: the starting cake first, then its preset
 * ids, then the counts, then the items. Both the seeded and the theme path end in AddItems, which
 * fills `items` with catalogue draws that avoid the presets and earlier picks. The draws share the
 * member `random`, so adding, removing or reordering one changes what existing seeds produce. The
 * result also depends on the order and content of the Datas lists.
 */
#include "designer/tools/challenge_info.h"

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/assets/resources.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/layer_info.h"
#include "cake/template_data.h"
#include "designer/inventory.h"

namespace {
// Gives a new tier its starting base id; 0 when the inventory has no base for the shape.
int DefaultBase(const std::string& shape) {
    const InventoryItemInfo* base = Inventory::GetBaseForShape(shape);
    return base ? base->id : 0;
}

// Keeps catalogue order, which the drawn indices rely on to hit the same definition for the same
// seed.
template <class Def>
std::vector<std::shared_ptr<const Def>> OfShape(const std::vector<std::shared_ptr<const Def>>& defs,
                                                const std::string& shape) {
    std::vector<std::shared_ptr<const Def>> found;
    for (const auto& def : defs)
        if (def && def->shape == shape) found.push_back(def);
    return found;
}

std::optional<engine::JsonNode> LoadShipped(const std::string& path) {
    if (!engine::Engine::Exists()) return std::nullopt;
    auto node = engine::Engine::Get().resources().LoadJson(path);
    if (!node) engine::Log::Error("Challenge: the shipped resource \"{}\" is missing or not readable", path);
    return node;
}
}  // namespace

// Uses a generator of its own, so the member `random` starts from the seed alone and the stored
// seed can rebuild the challenge.
int ChallengeInfo::DrawSeed() {
    engine::Random clockSeeded;
    return clockSeeded.Next(0, kSeedLimit);
}

ChallengeInfo::ChallengeInfo() : ChallengeInfo(DrawSeed()) {}

ChallengeInfo::ChallengeInfo(int seed) : seed(seed), random(seed) { BuildSeeded(); }

ChallengeInfo::ChallengeInfo(const std::string& path) : ChallengeInfo(path, DrawSeed()) {}

ChallengeInfo::ChallengeInfo(const std::string& path, int seed) : seed(seed), random(seed) { BuildTheme(path); }

// Replaces the global Profile::currentTemplate as a side effect, which the theme path does not do
// unless it falls back to this method.
void ChallengeInfo::BuildSeeded() {
    auto templateInfo = std::make_shared<TemplateInfo>();
    templateInfo->layers.clear();
    Profile::currentTemplate = templateInfo;

    const int shapeIndex = random.Next(0, static_cast<int>(Datas::shapes.size()));
    const auto shape = Datas::shapes.empty() ? std::make_shared<const ShapeData>(ShapeData{"Round", 0.11f, 0.11f})
                                             : Datas::shapes[static_cast<std::size_t>(shapeIndex)];
    // The upper bound is exclusive: 1, 2 or 3 tiers.
    const int tiers = random.Next(1, 4);
    for (int i = 0; i < tiers; ++i) {
        LayerDescription description;
        description.shape = shape->name;
        // The size is read before the push, so tier i gets 1.25 to the power i: scales 1, 1.25 and
        // 1.5625. With a shape height of 0.11 the heights are 0.11, 0.1375 and about 0.172.
        description.scale = std::pow(kTierScaleStep, static_cast<float>(templateInfo->layers.size()));
        description.height = description.scale * shape->height;
        templateInfo->layers.push_back(description);
    }
    cakeInfo = std::make_shared<CakeInfo>(*templateInfo, DefaultBase);

    const auto bases = OfShape(Datas::baseDefs, shape->name);
    // One draw serves the whole cake, so all tiers wear the same base. With no base for the shape,
    // the tiers keep what DefaultBase gave them.
    const int baseIndex = random.Next(0, static_cast<int>(bases.size()));
    if (!bases.empty())
        for (auto& layer : cakeInfo->layerInfos) layer->baseId = bases[static_cast<std::size_t>(baseIndex)]->id;
    const int plateIndex = random.Next(0, static_cast<int>(Datas::plateDefs.size()));
    if (!Datas::plateDefs.empty()) cakeInfo->plateId = Datas::plateDefs[static_cast<std::size_t>(plateIndex)]->id;
    TakePresets();

    const auto toppings = OfShape(Datas::toppingDefs, shape->name);
    const auto ribbons = OfShape(Datas::ribbonDefs, shape->name);
    const Counts counts = DrawCounts(toppings, ribbons);
    // Decorations take the places the other kinds leave: with 2 toppings, 1 ribbon and 2 plates,
    // 28 - 5 = 23 decorations.
    AddItems(kItemCount - counts.toppings - counts.ribbons - counts.plates, counts, toppings, ribbons);
}

void ChallengeInfo::BuildTheme(const std::string& path) {
    const auto manifest = LoadShipped(path + "/manifest");
    std::vector<std::shared_ptr<CakeInfo>> cakes;
    std::vector<ChallengeItemInfo> collected;
    if (manifest) {
        for (const auto& entry : (*manifest)["entries"].items()) {
            const auto node = LoadShipped(path + "/" + entry["g"].AsString() + "/cake");
            // An unreadable entry is skipped, so the starting cake is the first one that loads,
            // not necessarily the first in the manifest.
            if (!node || !node->isObject()) continue;
            auto cake = std::make_shared<CakeInfo>(*node);
            for (const auto& decor : cake->decorInfos) {
                auto def = Datas::GetDecorById(decor->id);
                if (!def) {
                    engine::Log::Error("Challenge: the theme \"{}\" uses the decoration {}, which the catalogue lacks",
                                       path, decor->id);
                    continue;
                }
                if (!HasDecor(collected, *def)) collected.emplace_back(def);
            }
            cakes.push_back(std::move(cake));
        }
    }
    if (cakes.empty() || cakes.front()->layerInfos.empty()) {
        // A theme that ships no cake still gives a challenge: the seeded one.
        engine::Log::Error("Challenge: the theme \"{}\" has no cake; a seeded challenge stands in", path);
        collected.clear();
        // Nothing has been drawn from `random` yet, so the fallback equals the challenge
        // ChallengeInfo(seed) builds.
        BuildSeeded();
        return;
    }
    cakeInfo = cakes.front();
    // The decorations can go now: `collected` already holds their catalogue definitions.
    cakeInfo->decorInfos.clear();
    TakePresets();

    const std::string shape = cakeInfo->layerInfos.front()->shape;
    const auto toppings = OfShape(Datas::toppingDefs, shape);
    const auto ribbons = OfShape(Datas::ribbonDefs, shape);
    const Counts counts = DrawCounts(toppings, ribbons);
    // n is the number of places for the theme's own decorations, m how many it has. With 2
    // toppings, 1 ribbon and 1 plate, n is 16. If m is 30, 16 are picked and 8 catalogue draws
    // follow; if m is 10, all 10 are taken and 16 - 10 + 8 = 14 follow. Either way that makes 24
    // decorations and 28 items.
    const int n = kThemeItemCount - counts.toppings - counts.ribbons - counts.plates;
    const int m = static_cast<int>(collected.size());
    items.clear();
    int further = 0;
    if (n < m) {
        for (int i = 0; i < n; ++i) {
            const int index = random.Next(0, static_cast<int>(collected.size()));
            items.push_back(collected[static_cast<std::size_t>(index)]);
            // Removing the pick keeps it from being drawn twice; the next draw's bound shrinks
            // with the list.
            collected.erase(collected.begin() + index);
        }
        further = kThemeExtraDecorations;
    } else {
        items = std::move(collected);
        further = n - m + kThemeExtraDecorations;
    }
    AddItems(further, counts, toppings, ribbons);
}

// The first tier speaks for the whole cake. AddItems rejects these ids, so this must run before
// it.
void ChallengeInfo::TakePresets() {
    if (!cakeInfo->layerInfos.empty()) {
        presetToppingId = cakeInfo->layerInfos.front()->toppingId;
        presetRibbonId = cakeInfo->layerInfos.front()->ribbonId;
    }
    presetPlateId = cakeInfo->plateId;
}

// Each count is 0 to 2 before the cap. The three draws happen whatever the list sizes are, so the
// caps do not shift later draws.
ChallengeInfo::Counts ChallengeInfo::DrawCounts(const std::vector<std::shared_ptr<const ToppingDef>>& toppings,
                                                const std::vector<std::shared_ptr<const RibbonDef>>& ribbons) {
    Counts counts;
    // Capped one below the number of candidates: two toppings allow at most one pick. An empty
    // list gives -1, for which the drawing loop does not run.
    counts.toppings = std::min(random.Next(0, 3), static_cast<int>(toppings.size()) - 1);
    counts.ribbons = std::min(random.Next(0, 3), static_cast<int>(ribbons.size()) - 1);
    counts.plates = std::min(random.Next(0, 3), static_cast<int>(Datas::plateDefs.size()));
    return counts;
}

// One member of a colour set stands for the whole set: the pickers offer its variants.
bool ChallengeInfo::HasDecor(const std::vector<ChallengeItemInfo>& list, const DecorDef& def) {
    for (const auto& item : list) {
        if (!item.decorDef) continue;
        // A definition without a set is matched by address, so both sides must come from the same
        // catalogue objects.
        if (def.set.empty() ? item.decorDef.get() == &def : item.decorDef->set == def.set) return true;
    }
    return false;
}

void ChallengeInfo::AddItems(int decorations, const Counts& counts,
                             const std::vector<std::shared_ptr<const ToppingDef>>& toppings,
                             const std::vector<std::shared_ptr<const RibbonDef>>& ribbons) {
    const int decorCount = static_cast<int>(Datas::decorDefs.size());
    for (int i = 0; i < decorations && decorCount > 0; ++i) {
        for (int draw = 1;; ++draw) {
            const auto& def = Datas::decorDefs[static_cast<std::size_t>(random.Next(0, decorCount))];
            // `items` already holds a theme's picks here, so the extra draws avoid those too. The
            // draw limit ends the search when the catalogue has fewer distinct decorations than
            // places; the last draw is then taken even if it repeats.
            if (!HasDecor(items, *def) || draw >= kMaxDraws) {
                items.emplace_back(def);
                break;
            }
        }
    }
    // Index -1 stands for "no topping" (id 0), rejected like the preset when the tier has none.
    auto drawIds = [this](int count, const auto& candidates, int presetId, auto lookup) {
        std::vector<int> chosen;
        for (int i = 0; i < count; ++i) {
            for (int draw = 1;; ++draw) {
                const int index = random.Next(-1, static_cast<int>(candidates.size()));
                const int id = index < 0 ? 0 : candidates[static_cast<std::size_t>(index)]->id;
                const bool repeated = std::find(chosen.begin(), chosen.end(), id) != chosen.end();
                if ((!repeated && id != presetId) || draw >= kMaxDraws) {
                    chosen.push_back(id);
                    // When the lookup finds nothing, an empty item still fills the place, so the
                    // item count holds.
                    auto def = lookup(id);
                    items.push_back(def ? ChallengeItemInfo(def) : ChallengeItemInfo());
                    break;
                }
            }
        }
    };
    // Toppings, ribbons and plates are drawn in this order; swapping them would change the items a
    // seed gives.
    drawIds(counts.toppings, toppings, presetToppingId, [](int id) { return Datas::GetToppingById(id); });
    drawIds(counts.ribbons, ribbons, presetRibbonId, [](int id) { return Datas::GetRibbonById(id); });

    const int plateCount = static_cast<int>(Datas::plateDefs.size());
    std::vector<int> chosen;
    for (int i = 0; i < counts.plates && plateCount > 0; ++i) {
        for (int draw = 1;; ++draw) {
            const auto& def = Datas::plateDefs[static_cast<std::size_t>(random.Next(0, plateCount))];
            const bool repeated = std::find(chosen.begin(), chosen.end(), def->id) != chosen.end();
            // Plates follow the same rule as above, but there is no "no plate" choice.
            if ((!repeated && def->id != presetPlateId) || draw >= kMaxDraws) {
                chosen.push_back(def->id);
                items.emplace_back(def);
                break;
            }
        }
    }
}
