#pragma once
// CakeMatcher: scores how closely the cake being edited resembles a target
// cake from the shipped set, from 0 to 1. Tiers count by their base, topping
// and ribbon; decorations by their items and by where they sit, allowing the
// whole cake to be turned about its axis. Colours, shapes, sizes, garnishes
// and the surroundings are not compared. The target index is shared by the
// whole process; every new matcher draws it again.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

class CakeInfo;
class DecorInfo;
class LayerInfo;

class CakeMatcher : public engine::Cloneable<CakeMatcher> {
  public:
    static constexpr float maxDecorDist = 0.015f;
    static constexpr float tolerateDecorDist = 0.03f;
    static constexpr float maxDecorRadialDelta = 0.008f;
    static constexpr float maxDecorHeightDelta = 0.005f;
    static constexpr float decorsTypeRateCoef = 0.2f;
    static constexpr float decorsPosRateCoef = 0.8f;

    static inline int currTargetIndex = 0;
    std::shared_ptr<CakeInfo> targetCake;

    // Draws a target uniformly from the catalogue's set.
    static void PickRandomTarget();
    void LoadTargetCake();
    float CalculateCurrentIdentityRate() const;

    // The score of `cake` against `target`.
    static float CompareCakeWithTarget(const CakeInfo& target, const CakeInfo& cake);
    static float GetLayerIdentityRate(const LayerInfo& target, const LayerInfo& compared);
    static float GetDecorsIdentityRate(const std::vector<std::shared_ptr<DecorInfo>>& target,
                                       const std::vector<std::shared_ptr<DecorInfo>>& compared);

    void Awake() override;
    void Start() override;
    // Loads before the panel scores for the first time.
    int ExecutionOrder() const override { return -10; }
};
