#pragma once
// EpisodeCompleteAnimation: the win window's episode-complete panel. Fade
// cross-fades the level items into the episode items in code and then fills
// the badge; Show and FadeAnim start the panel's authored clips through the
// animator's triggers instead. All of it runs on game time, so the win
// window's speed-up hurries it too.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class Node;
class StateAnimator;
}  // namespace engine
class EpisodeCompleteMark;

class EpisodeCompleteAnimation : public engine::Cloneable<EpisodeCompleteAnimation> {
  public:
    static constexpr float kSwapDuration = 0.25f;
    // The episode items start this long after the level items begin to fade.
    static constexpr float kEpisodeItemsLag = 0.2f;
    static constexpr float kFillDelay = 0.85f;
    static constexpr float kFillDuration = 0.5f;

    engine::Event<> OnSwap;
    engine::Event<> OnComplete;
    engine::Ref<engine::StateAnimator> animator;
    engine::Ref<EpisodeCompleteMark> completeMark;
    engine::Ref<engine::CanvasGroup> levelItemsCanvasGroup;
    engine::Ref<engine::CanvasGroup> episodeItemsCanvasGroup;
    engine::Ref<engine::Node> fakePointsObj;

    void Show(bool immediate, float delay);
    void FadeAnim(bool immediate, float delay);
    engine::Routine ShowAnimationDelayed(float delay, std::string animName);
    // The swap in code: level items out, episode items in, then the badge fills.
    void Fade(bool immediate, float delay);
    void OnAnimationComplete();
    void OnElementsSwap();

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Trigger(bool immediate, float delay, const char* name);
};
