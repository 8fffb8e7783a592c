#pragma once
// The player level in the win window: ScoreProgress is the bar of the top
// panel, which remembers the score it saw when it was made and animates from
// there to a new score, through a full bar and a level-up when the whole part
// grew; ScoreLevelLabel is its level badge with the swap animation. Their
// tweens run on game time, so they follow the win window's speed-up. The
// score is Profile::score(): its whole part is the level.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

class ScoreLevelLabel : public engine::Cloneable<ScoreLevelLabel> {
  public:
    static constexpr float kPopScale = 2.5f;

    engine::Ref<engine::Text> level;
    // Not written by code.
    engine::Ref<engine::Text> label;
    engine::Tween showTween;

    void Init(int value);
    void ShowAnimation(int newValue);

    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class ScoreProgress : public engine::Cloneable<ScoreProgress> {
  public:
    // Seconds a fill takes per unit of the bar, and at most.
    static constexpr float kSecondsPerUnit = 5.f;
    static constexpr float kMaxFillSeconds = 2.f;
    static constexpr float kLevelUpPause = 0.2f;

    engine::Ref<ScoreLevelLabel> scoreLevelLabel;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::UiImage> progress;
    std::string labelKey = "WinWindow_LevelLabel";
    float initLevel = 0.f;
    float initProgress = 0.f;
    engine::Tween valueTween;

    // Animates to the score `playerLevel`, starting after `delay` seconds.
    void ProgressTo(float playerLevel, float delay);

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void ShowLabel(float level);
    engine::Tween Fill(float to, float seconds, float delay);
};
