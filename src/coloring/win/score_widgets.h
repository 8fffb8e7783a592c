#pragma once
// The player level on screen. The score is one float: its whole part is the
// level, its fraction the way to the next one.
// - ScoreIndicator: a level caption and a fill bar that follow the score.
// - ScoreProgress: the win window's bar, which animates from the score it
//   saw when it was made to a new one, through a level-up when the whole
//   part grew; made before the window raises the score.
// - ScoreLevelLabel: the level badge of that bar and its level-up swap.
// All tweens run on game time, so the win window's speed-up applies. The
// window's view owns the nodes; these hold references only.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <string>

namespace engine {
class Text;
class UiImage;
}  // namespace engine

class ScoreIndicator : public engine::Cloneable<ScoreIndicator> {
  public:
    static constexpr const char* kCaptionKey = "LevelList_LevelIndicator";
    engine::Ref<engine::Text> title;
    engine::Ref<engine::UiImage> progress;

    void Start() override;
    void OnDestroy() override;

  private:
    void Refresh();
};

class ScoreLevelLabel : public engine::Cloneable<ScoreLevelLabel> {
  public:
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> label;

    void Init(int value);
    void ShowAnimation(int newValue);
    void OnDestroy() override { showTween_.Kill(); }

  private:
    engine::Tween showTween_;
};

class ScoreProgress : public engine::Cloneable<ScoreProgress> {
  public:
    // Seconds of fill per unit of fraction, and the longest fill.
    static constexpr float kSecondsPerUnit = 5.f;
    static constexpr float kMaxFillSeconds = 2.f;
    static constexpr float kAfterLevelUpDelay = 0.2f;

    engine::Ref<ScoreLevelLabel> scoreLevelLabel;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::UiImage> progress;
    std::string labelKey = "WinWindow_LevelLabel";

    float initLevel() const { return initLevel_; }
    float initProgress() const { return initProgress_; }

    void ProgressTo(float playerLevel, float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override { valueTween_.Kill(); }

  private:
    void ShowFraction();
    void SetLabel(float levelValue);
    engine::Tween FillTo(float fraction, float seconds, float delay);

    float initLevel_ = 0.f;
    float initProgress_ = 0.f;
    engine::Tween valueTween_;
};
