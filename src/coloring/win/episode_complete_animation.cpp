/*
 * Drives the change from level items to episode items in one of two ways: by setting a trigger on
 * the animator, or by tweening the two canvas groups directly. The direct way switches the
 * animator off and nothing here switches it on again, so triggers belong before Fade. Its steps
 * overlap: the swap event comes as the level items start to go, the completion event once the
 * episode items are in, and the badge fills after that.
 */
#include "coloring/win/episode_complete_animation.h"

#include "coloring/win/episode_complete_mark.h"
#include "engine/core/node.h"
#include "engine/core/state_animator.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

void EpisodeCompleteAnimation::Start() {
    // The badge's value defaults to 1, so without this reset the later fill to 1 would show no
    // movement.
    if (auto* mark = completeMark.get()) mark->SetValue(0.f);
    if (auto* fake = fakePointsObj.get()) fake->SetActive(false);
}

void EpisodeCompleteAnimation::Trigger(bool immediate, float delay, const char* name) {
    if (immediate) {
        if (auto* a = animator.get()) a->SetTrigger(name);
        return;
    }
    StartRoutine(ShowAnimationDelayed(delay, name));
}

void EpisodeCompleteAnimation::Show(bool immediate, float delay) { Trigger(immediate, delay, "Show"); }

void EpisodeCompleteAnimation::FadeAnim(bool immediate, float delay) { Trigger(immediate, delay, "Fade"); }

// The name is taken by value because the coroutine outlives the call that started it, and the
// animator is looked up only after the wait.
engine::Routine EpisodeCompleteAnimation::ShowAnimationDelayed(float delay, std::string animName) {
    co_await engine::Seconds{delay};
    if (auto* a = animator.get()) a->SetTrigger(animName);
}

void EpisodeCompleteAnimation::Fade(bool immediate, float delay) {
    // From here on the code drives the panel, not the authored clips.
    if (auto* a = animator.get()) a->SetEnabled(false);
    auto* level = levelItemsCanvasGroup.get();
    auto* episode = episodeItemsCanvasGroup.get();
    if (level) level->alpha = 1.f;
    if (episode) episode->alpha = 0.f;
    // Immediate drops only the delay; both fades still run at full length.
    if (immediate) delay = 0.f;
    auto swap = [this] {
        if (auto* fake = fakePointsObj.get()) fake->SetActive(true);
        OnElementsSwap();
        if (auto* items = episodeItemsCanvasGroup.get())
            items->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    };
    // The swap must happen even without a level group, so a plain timed call stands in for the
    // tween's start.
    if (level)
        Tweens().To(level->alpha, 0.f, kSwapDuration).Delay(delay).Ease(engine::Ease::OutCubic).LinkTo(*level).OnStart(swap);
    else
        Tweens().Call(delay, swap);
    // With a delay of 1, the episode items fade in from 1.2 to 1.45, and the fallback call also
    // lands on 1.45.
    if (episode)
        Tweens()
            .To(episode->alpha, 1.f, kSwapDuration)
            .Delay(delay + kEpisodeItemsLag)
            .Ease(engine::Ease::InCubic)
            .LinkTo(*episode)
            .OnComplete([this] { OnAnimationComplete(); });
    else
        Tweens().Call(delay + kEpisodeItemsLag + kSwapDuration, [this] { OnAnimationComplete(); });
}

void EpisodeCompleteAnimation::OnAnimationComplete() {
    if (auto* mark = completeMark.get()) {
        mark->transform().SetLocalScale(1.f);
        Tweens()
            .To([mark] { return mark->Value(); }, [mark](float v) { mark->SetValue(v); }, 1.f, kFillDuration)
            .Delay(kFillDelay)
            .Ease(engine::Ease::OutCubic)
            .LinkTo(*mark);
    }
    // Listeners hear this before the badge moves: it starts 0.85 seconds later and is full after
    // 1.35.
    OnComplete.Invoke();
}

void EpisodeCompleteAnimation::OnElementsSwap() { OnSwap.Invoke(); }

void EpisodeCompleteAnimation::RemapRefs(const engine::RefRemap& remap) {
    animator.Remap(remap);
    completeMark.Remap(remap);
    levelItemsCanvasGroup.Remap(remap);
    episodeItemsCanvasGroup.Remap(remap);
    fakePointsObj.Remap(remap);
}
