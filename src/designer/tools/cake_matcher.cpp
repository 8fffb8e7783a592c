/*
 * Scores how closely a cake resembles a target cake, by its layers and by its decorations. Awake
 * picks a random target and Start loads its JSON, in that order, because the load uses the picked
 * index. CalculateCurrentIdentityRate then compares the target with the cake in the editor.
 * Decorations are grouped by item id and compared twice, once by their counts and once by their
 * places, with the compared cake turned about its axis to the angle that fits best.
 */
#include "designer/tools/cake_matcher.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "base/geometry_utils.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"

namespace {

// The three layer shares add up to 1: a layer with the right base and ribbon but another topping
// scores 0.4 + 0.3 = 0.7.
constexpr float kBaseShare = 0.4f;
constexpr float kToppingShare = 0.3f;
constexpr float kRibbonShare = 0.3f;
constexpr float kDecorPartShare = 0.5f;

// Points at decorations held by the caller's list, so the groups must not outlive it.
struct Placed {
    const DecorInfo* info;
    glm::vec3 cylinder;  // radius, angle (radians), height
};

// Decorations grouped by item id: groups in order of first appearance, list order within each.
std::vector<std::pair<int, std::vector<Placed>>> ByItem(const std::vector<std::shared_ptr<DecorInfo>>& decors) {
    std::vector<std::pair<int, std::vector<Placed>>> groups;
    for (const auto& d : decors) {
        if (!d) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == d->id; });
        if (it == groups.end()) {
            groups.push_back({d->id, {}});
            it = groups.end() - 1;
        }
        it->second.push_back({d.get(), Geometry::GeometryUtils::CartesianToCylinderPolar(d->pos)});
    }
    return groups;
}

const std::vector<Placed>* Find(const std::vector<std::pair<int, std::vector<Placed>>>& groups, int id) {
    for (const auto& g : groups)
        if (g.first == id) return &g.second;
    return nullptr;
}

float DecorDistance(glm::vec3 targetPos, const Placed& c, float turn) {
    const glm::vec3 turned = Geometry::GeometryUtils::CylinderPolarToCartesian(
        {c.cylinder.x, c.cylinder.y + turn, c.cylinder.z});
    return glm::distance(targetPos, turned);
}

float EvaluateIdentity(const std::vector<std::pair<int, std::vector<Placed>>>& target,
                       const std::vector<std::pair<int, std::vector<Placed>>>& compared, int targetCount, float turn) {
    // Greedy pairing: targets in list order each take the nearest candidate not yet taken, so the
    // order of the target list can affect the score.
    if (targetCount == 0) return 0.f;
    const float w = 1.f / static_cast<float>(targetCount);
    float sum = 0.f;
    for (const auto& [id, targets] : target) {
        const std::vector<Placed>* candidates = Find(compared, id);
        if (!candidates) continue;
        std::vector<bool> paired(candidates->size(), false);
        for (const Placed& t : targets) {
            int best = -1;
            float bestDistance = 0.f;
            for (std::size_t i = 0; i < candidates->size(); ++i) {
                if (paired[i]) continue;
                const float d = DecorDistance(t.info->pos, (*candidates)[i], turn);
                if (best < 0 || d < bestDistance) {
                    best = static_cast<int>(i);
                    bestDistance = d;
                }
            }
            if (best < 0) continue;
            // Taken even when it proves too far away to score, so no later target can use it.
            paired[best] = true;
            // Full weight up to maxDecorDist, then a straight fall to nothing at
            // tolerateDecorDist. With four targets w is 0.25, and a pair halfway between the two
            // limits adds 0.125.
            if (bestDistance <= CakeMatcher::maxDecorDist)
                sum += w;
            else if (bestDistance <= CakeMatcher::tolerateDecorDist)
                sum += w * (CakeMatcher::tolerateDecorDist - bestDistance) /
                       (CakeMatcher::tolerateDecorDist - CakeMatcher::maxDecorDist);
        }
    }
    return sum;
}

}  // namespace

float CakeMatcher::GetLayerIdentityRate(const LayerInfo& target, const LayerInfo& compared) {
    float rate = 0.f;
    if (target.baseId == compared.baseId) rate += kBaseShare;
    if (target.toppingId == compared.toppingId) rate += kToppingShare;
    if (target.ribbonId == compared.ribbonId) rate += kRibbonShare;
    return rate;
}

float CakeMatcher::GetDecorsIdentityRate(const std::vector<std::shared_ptr<DecorInfo>>& target,
                                         const std::vector<std::shared_ptr<DecorInfo>>& compared) {
    const auto t = ByItem(target);
    const auto c = ByItem(compared);
    int targetCount = 0;
    for (const auto& g : t) targetCount += static_cast<int>(g.second.size());
    if (targetCount == 0) return 0.f;

    // The cake may stand at another angle than the target, so the turns worth trying are those
    // that bring some decoration into line with a target of the same item at about the same radius
    // and height. With no such pair the list stays empty and the position rate is 0.
    std::vector<float> turns;
    for (const auto& [id, targets] : t) {
        const std::vector<Placed>* candidates = Find(c, id);
        if (!candidates) continue;
        for (const Placed& a : targets)
            for (const Placed& b : *candidates) {
                if (std::abs(a.cylinder.x - b.cylinder.x) > maxDecorRadialDelta) continue;
                if (std::abs(a.info->pos.y - b.info->pos.y) > maxDecorHeightDelta) continue;
                // A target at 1.5 radians and a decoration at 0.5 give a turn of 1, the amount
                // DecorDistance adds to the decoration's angle.
                const float turn = a.cylinder.y - b.cylinder.y;
                if (std::find(turns.begin(), turns.end(), turn) == turns.end()) turns.push_back(turn);
            }
    }

    const float w = 1.f / static_cast<float>(targetCount);
    float typeRate = 0.f;
    for (const auto& [id, targets] : t) {
        const std::vector<Placed>* candidates = Find(c, id);
        if (!candidates) continue;
        const int kT = static_cast<int>(targets.size());
        const int kC = static_cast<int>(candidates->size());
        // Surplus costs as much as shortage. With four target decorations, three of them this
        // item, w is 0.25: two placed give 0.5, three 0.75, four 0.5 again, and six or more
        // nothing.
        typeRate += kC <= kT ? w * static_cast<float>(kC) : w * static_cast<float>(std::max(0, kT - (kC - kT)));
    }
    for (const auto& [id, candidates] : c)
        if (!Find(t, id)) typeRate -= w * static_cast<float>(candidates.size());
    typeRate = std::max(0.f, typeRate);

    float positionRate = 0.f;
    for (float turn : turns) {
        positionRate = std::max(positionRate, EvaluateIdentity(t, c, targetCount, turn));
        // All targets at full weight add up to 1, so no later turn can do better.
        if (positionRate >= 1.f) break;
    }
    return typeRate * decorsTypeRateCoef + positionRate * decorsPosRateCoef;
}

float CakeMatcher::CompareCakeWithTarget(const CakeInfo& target, const CakeInfo& cake) {
    const std::size_t n = target.layerInfos.size();
    const std::size_t d = target.decorInfos.size();
    float rate = 0.f;
    if (n > 0 && cake.layerInfos.size() == n) {
        // With two layers and decorations a layer weighs 0.25, and without decorations 0.5. A
        // different number of layers scores nothing for layers, and decorations on the cake don't
        // matter when the target has none.
        const float weight = (d > 0 ? kDecorPartShare : 1.f) / static_cast<float>(n);
        for (std::size_t i = 0; i < n; ++i)
            if (target.layerInfos[i] && cake.layerInfos[i])
                rate += GetLayerIdentityRate(*target.layerInfos[i], *cake.layerInfos[i]) * weight;
    }
    if (d > 0) rate += kDecorPartShare * GetDecorsIdentityRate(target.decorInfos, cake.decorInfos);
    return rate;
}

void CakeMatcher::PickRandomTarget() {
    // The upper bound below is inclusive, so an empty list would ask for a range from 0 to -1.
    if (Datas::targetCakes.empty()) return;
    static std::mt19937 generator{std::random_device{}()};
    currTargetIndex =
        std::uniform_int_distribution<int>(0, static_cast<int>(Datas::targetCakes.size()) - 1)(generator);
}

void CakeMatcher::Awake() { PickRandomTarget(); }

void CakeMatcher::Start() { LoadTargetCake(); }

void CakeMatcher::LoadTargetCake() {
    // Cleared first, so that a failed load leaves no target rather than the previous one, and the
    // rate then reads 0.
    targetCake.reset();
    if (currTargetIndex < 0 || currTargetIndex >= static_cast<int>(Datas::targetCakes.size())) return;
    const std::string path = "CakeMatching/Jsons/" + Datas::targetCakes[currTargetIndex].id;
    const auto text = engine::Engine::Get().resources().LoadText(path);
    if (!text) {
        engine::Log::Error("Cake matching: no target cake at {}", path);
        return;
    }
    std::string error;
    targetCake = CakeInfo::FromJSON(*text, &error);
    if (!targetCake) engine::Log::Error("Cake matching: the target {} does not read: {}", path, error);
}

float CakeMatcher::CalculateCurrentIdentityRate() const {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (!targetCake || !editor || !editor->cakeModel || !editor->cakeModel->cakeInfo) return 0.f;
    return CompareCakeWithTarget(*targetCake, *editor->cakeModel->cakeInfo);
}
