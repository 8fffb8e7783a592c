/*
 * One coroutine leads the flash: it hides the object, waits out the delay, then hands over to two
 * tweens of equal length, one for opacity and one for scale. The end of the scale tween also ends
 * the object.
 */
#include "coloring/win/flash_image.h"

#include "app/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

void FlashImage::Start() { StartRoutine(Show()); }

engine::Routine FlashImage::Show() {
    auto* group = node().GetComponent<engine::CanvasGroup>();
    if (!group) group = &node().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.f;
    if (unscaledTime)
        co_await engine::RealSeconds{startDelay};
    else
        co_await engine::Seconds{startDelay};
    if (!soundFX.empty()) SoundManager::PlaySoundFX(soundFX);
    group->alpha = 1.f;
    engine::Transform& t = transform();
    Tweens().To(group->alpha, 0.f, kFlashDuration).Ease(ease).Unscaled(unscaledTime);
    Tweens()
        .To([&t] { return t.localScale().x; }, [&t](float s) { t.SetLocalScale(s); }, maxScale, kFlashDuration)
        .Ease(ease)
        .Unscaled(unscaledTime)
        .OnComplete([this] {
            // The callback comes before the destruction, so the listener still receives a live
            // component.
            if (OnComplete) OnComplete(*this);
            engine::Destroy(node());
        });
}
