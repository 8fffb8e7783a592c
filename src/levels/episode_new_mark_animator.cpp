/*
 * Moves a highlight across the mark in a loop of one-shot tweens: enabling starts the first, each
 * completion starts the next, and disabling or destroying kills the one in flight. The tween
 * drives x_, which its update callback writes to the rectangle.
 */
#include "levels/episode_new_mark_animator.h"

#include <random>

#include "engine/core/ease.h"
#include "engine/ui/rect_transform.h"

void EpisodeNewMarkAnimator::RemapRefs(const engine::RefRemap& remap) {
    outerRect.Remap(remap);
    higlight.Remap(remap);
}

void EpisodeNewMarkAnimator::OnEnable() {
    static std::minstd_rand random{std::random_device{}()};
    Blink(std::uniform_real_distribution<float>(0.f, 1.f)(random));
}

void EpisodeNewMarkAnimator::OnDisable() { blinkTween_.Kill(); }
void EpisodeNewMarkAnimator::OnDestroy() { blinkTween_.Kill(); }

void EpisodeNewMarkAnimator::Blink(float delay) {
    if (!outerRect || !higlight) return;
    const float half = outerRect->width() / 2.f;
    // With a width of 200 and an offset of 50 the sweep runs from -150 to 150.
    x_ = -half - offset;
    higlight->SetAnchoredPosition({x_, 0.f});
    blinkTween_.Kill();
    blinkTween_ = Tweens()
                      .To(x_, half + offset, duration)
                      .Delay(delay)
                      .Ease(engine::Ease::InOutQuad)
                      .Unscaled()
                      .OnUpdate([this] {
                          if (higlight) higlight->SetAnchoredPosition({x_, 0.f});
                      })
                      .OnComplete([this] { BlinkComplete(); });
}

void EpisodeNewMarkAnimator::BlinkComplete() {
    // Drops the finished handle, so Blink's Kill does not touch the tween now completing.
    blinkTween_ = {};
    Blink(repeatAfter);
}
