/*
 * Drives a button's scale with one tween at a time, held in running_: a delayed squash and settle
 * on the way in, a delayed shrink on the way out. isShown_ turns at the start of a move, so a
 * repeated Show or Hide is ignored while the first still runs. The opposite call kills the running
 * tween, and its own motion starts from the scale left behind.
 */
#include "app/windows/window_part_animator.h"

#include "engine/core/node.h"

namespace {
// The squash on the way in: narrow and tall, then back to its own shape.
constexpr glm::vec3 kSquash{0.5f, 1.3f, 0.5f};
constexpr float kSquashSeconds = 0.1f;
constexpr float kSettleSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
}  // namespace

void WindowButtonAnimator::Awake() {
    SetScale(glm::vec3(0.f));
}

void WindowButtonAnimator::OnDestroy() {
    // The tween's callbacks hold this, so it must not outlive the component.
    running_.Kill();
}

void WindowButtonAnimator::SetScale(glm::vec3 s) {
    node().transform().SetLocalScale(s);
}
glm::vec3 WindowButtonAnimator::Scale() const {
    return node().transform().localScale();
}

void WindowButtonAnimator::Show(bool immediate, float delay) {
    if (isShown_) return;
    isShown_ = true;
    running_.Kill();
    if (immediate) {
        SetScale(glm::vec3(1.f));
        return;
    }
    auto get = [this] { return Scale(); };
    auto set = [this](glm::vec3 s) { SetScale(s); };
    running_ = Tweens().Sequence();
    // With a delay of 0.2 the squash runs from 0.2 to 0.3 seconds and the settle ends at 0.6.
    running_.AppendInterval(delay)
        .Append(
            Tweens().To(get, set, kSquash, kSquashSeconds).Ease(engine::Ease::InQuad).Unscaled())
        .Append(Tweens()
                    .To(get, set, glm::vec3(1.f), kSettleSeconds)
                    .Ease(engine::Ease::OutBack)
                    .Unscaled())
        .Unscaled()
        .OnComplete([this] { OnShowComplete.Invoke(*this); });
}

void WindowButtonAnimator::Hide(bool immediate, float delay) {
    if (!isShown_) return;
    isShown_ = false;
    running_.Kill();
    if (immediate) {
        SetScale(glm::vec3(0.f));
        OnHideComplete.Invoke(*this);
        return;
    }
    running_ = Tweens()
                   .To([this] { return Scale(); }, [this](glm::vec3 s) { SetScale(s); },
                       glm::vec3(0.f), kShrinkSeconds)
                   .Delay(delay)
                   .Ease(engine::Ease::OutCubic)
                   .Unscaled()
                   .OnComplete([this] { OnHideComplete.Invoke(*this); });
}
