/*
 * Keeps a row of dots in step with an episode's progress, where a dot's place in the list is the
 * level's index. SetCompletedLevel has to come before Play, because it chooses the dot that Play
 * animates. Play runs one factor from 0 to 1 and ApplyFactor turns it into the dot's color and
 * scale, while the blink and collapse effects act on the whole row.
 */
#include "coloring/win/points.h"

#include <algorithm>

#include "base/tween_extensions.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "levels/episode_profile.h"
#include "levels/level_profile.h"

void Points::SetCompletedLevel(const LevelProfile& level) {
    const int count = static_cast<int>(points.size());
    // A level beyond the row falls back to the first dot: with 5 dots, index 7 gives 0.
    currentPointIndex = level.Index() < count ? level.Index() : 0;
    currentPoint = points.empty() ? engine::Ref<engine::UiImage>() : points[static_cast<std::size_t>(currentPointIndex)];
    const EpisodeProfile& episode = level.episode();
    for (int i = 0; i < count; ++i) {
        engine::UiImage* dot = points[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        // A dot past the episode's last level stands for nothing.
        if (i >= episode.Length()) {
            dot->node().SetActive(false);
            continue;
        }
        dot->node().SetActive(true);
        const LevelProfile& other = episode[i];
        // The level just won may already count as completed, so it is left out by address. This
        // relies on the caller passing the same profile object that the episode holds.
        ImageExtensions::SetAlpha(*dot, other.IsCompleted() && &other != &level ? 1.f : kDimAlpha);
    }
}

void Points::Play(float delay) {
    playTween.Kill();
    factor = 0.f;
    // Applied at once so that a replayed dot goes back to dim during the delay, not only when the
    // tween starts.
    ApplyFactor();
    playTween = Tweens().To(factor, 1.f, duration).Delay(delay).OnUpdate([this] { ApplyFactor(); }).OnComplete([this] {
        if (OnPointComplete) OnPointComplete();
    });
    if (curve.empty())
        playTween.Ease(engine::Ease::OutBack);
    else
        playTween.Ease(curve);
}

void Points::ApplyFactor() {
    engine::UiImage* dot = currentPoint.get();
    if (!dot) return;
    engine::Color c = completedColor;
    // A factor of 0.4 gives an alpha of 0.55 and a scale of 1. An overshoot to 1.1 holds the alpha
    // at 1 and shows as a scale of 1.1.
    c.a = std::clamp(kDimAlpha + (1.f - kDimAlpha) * factor, kDimAlpha, 1.f);
    dot->SetColor(c);
    dot->transform().SetLocalScale(std::max(1.f, factor));
}

void Points::BlinkAll(float delay) {
    for (auto& ref : points) {
        engine::UiImage* dot = ref.get();
        if (!dot) continue;
        engine::Transform& t = dot->transform();
        Tweens()
            .To([&t] { return t.localScale().x; }, [&t](float s) { t.SetLocalScale(s); }, kBlinkScale, 0.25f)
            .Delay(delay)
            .Ease(engine::Ease::InBack)
            .LinkTo(*dot)
            .OnComplete([this, ref] {
                // The dot is looked up again through its reference before the slower half-second
                // return to normal size.
                if (engine::UiImage* d = ref.get()) {
                    engine::Transform& tt = d->transform();
                    Tweens()
                        .To([&tt] { return tt.localScale().x; }, [&tt](float s) { tt.SetLocalScale(s); }, 1.f, 0.5f)
                        .Ease(engine::Ease::OutCubic)
                        .LinkTo(*d);
                }
            });
    }
}

void Points::CollapseAll(float delay) {
    auto* group = node().GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    auto* rect = node().GetComponent<engine::RectTransform>();
    if (!group || !rect) return;
    // A spacing of minus the row's full width pulls the dots together; they turn transparent once
    // the tween ends. The width is read now, not after the delay.
    TweenExtensions::DoSpacing(*group, -rect->width(), 0.25f)
        .Delay(delay)
        .Ease(engine::Ease::OutCubic)
        .OnComplete([this] {
            for (auto& ref : points)
                if (auto* d = ref.get()) ImageExtensions::SetAlpha(*d, 0.f);
        });
}

// The visiting order becomes the level order, so the images must sit under this node in the order
// of the levels.
void Points::PeekPoints() {
    points.clear();
    node().Visit([this](engine::Node& n) {
        if (auto* image = n.GetComponent<engine::UiImage>()) points.emplace_back(image);
    });
}

// The play tween writes to this object's own factor, so it must not outlive it.
void Points::OnDestroy() { playTween.Kill(); }

void Points::RemapRefs(const engine::RefRemap& remap) {
    for (auto& p : points) p.Remap(remap);
    currentPoint.Remap(remap);
}
