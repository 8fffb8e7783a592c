/*
 * Animates the win window's level bar and its badge. ScoreProgress takes its starting level and
 * fraction from the score in Awake, and ProgressTo later fills from there. If the level rose, the
 * end of the first fill starts the badge swap, changes the caption and begins a second fill from
 * zero. Each running step is kept in a tween member, so that destroying the component can stop it.
 */
#include "coloring/win/score_progress.h"

#include <algorithm>
#include <cmath>

#include "app/look/strings.h"
#include "app/profile.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void ScoreLevelLabel::Init(int value) {
    // An unfinished swap would otherwise go on to overwrite the number and scale set here.
    showTween.Kill();
    if (auto* t = level.get()) {
        t->SetText(std::to_string(value));
        t->transform().SetLocalScale(1.f);
    }
}

// Runs four chained tweens, 1 second in all: grow, close to zero width, open again, shrink to
// normal. Each completion stores the next tween in showTween, so a kill reaches whichever step is
// running.
void ScoreLevelLabel::ShowAnimation(int newValue) {
    engine::Text* text = level.get();
    if (!text) return;
    showTween.Kill();
    engine::Transform& t = text->transform();
    auto uniform = [&t] { return t.localScale().x; };
    auto setUniform = [&t](float s) { t.SetLocalScale(s); };
    // The width pair touches x alone, keeping the height during the flip. Reading x for the
    // uniform scale works because x is back at kPopScale, equal to y, before the last step.
    auto width = [&t] { return t.localScale().x; };
    auto setWidth = [&t](float x) {
        glm::vec3 s = t.localScale();
        s.x = x;
        t.SetLocalScale(s);
    };
    // The accessors hold a plain reference to the text's transform; the links and the checks of
    // ref keep a step from using it after the text is gone.
    engine::Ref<engine::Text> ref(text);
    showTween = Tweens().To(uniform, setUniform, kPopScale, 0.3f).Ease(engine::Ease::OutCubic).LinkTo(*text).OnComplete(
        [this, width, setWidth, uniform, setUniform, ref, newValue] {
            if (!ref) return;
            showTween = Tweens().To(width, setWidth, 0.f, 0.2f).Ease(engine::Ease::InCubic).LinkTo(*ref).OnComplete(
                [this, width, setWidth, uniform, setUniform, ref, newValue] {
                    if (!ref) return;
                    // Swapped at zero width, where the change of number can't be seen.
                    ref->SetText(std::to_string(newValue));
                    showTween =
                        Tweens().To(width, setWidth, kPopScale, 0.2f).Ease(engine::Ease::OutCubic).LinkTo(*ref).OnComplete(
                            [this, uniform, setUniform, ref] {
                                if (!ref) return;
                                showTween =
                                    Tweens().To(uniform, setUniform, 1.f, 0.3f).Ease(engine::Ease::InCubic).LinkTo(*ref);
                            });
                });
        });
}

void ScoreLevelLabel::OnDestroy() { showTween.Kill(); }

void ScoreLevelLabel::RemapRefs(const engine::RefRemap& remap) {
    level.Remap(remap);
    label.Remap(remap);
}

void ScoreProgress::Awake() {
    const float score = Profile::score();
    initLevel = std::floor(score);
    initProgress = score - initLevel;
    if (auto* badge = scoreLevelLabel.get()) badge->Init(static_cast<int>(initLevel));
    ShowLabel(initLevel);
    if (auto* bar = progress.get()) bar->SetFillAmount(initProgress);
}

void ScoreProgress::ShowLabel(float level) {
    if (auto* text = label.get()) text->SetText(engine::Format(Strings::Get(labelKey).ToString(), level));
}

engine::Tween ScoreProgress::Fill(float to, float seconds, float delay) {
    // The tween drives initProgress itself, so the member holds the fraction on display and ends
    // at the target. The returned handle lets ProgressTo chain the level-up.
    valueTween = Tweens().To(initProgress, to, seconds).Delay(delay).OnUpdate([this] {
        if (auto* bar = progress.get()) bar->SetFillAmount(initProgress);
    });
    return valueTween;
}

void ScoreProgress::ProgressTo(float playerLevel, float delay) {
    const float newLevel = std::floor(playerLevel);
    const float newFraction = playerLevel - newLevel;
    if (newLevel == initLevel) {
        if (newFraction == initProgress) return;
        Fill(newFraction, std::min((newFraction - initProgress) * kSecondsPerUnit, kMaxFillSeconds), delay);
        return;
    }
    if (newLevel < initLevel) return;
    // From 3.75 to 4.5 the first fill takes 0.25 * 5 = 1.25 seconds; the second, 0.5 * 5 = 2.5, is
    // cut to 2 and starts after kLevelUpPause.
    Fill(1.f, std::min((1.f - initProgress) * kSecondsPerUnit, kMaxFillSeconds), delay).OnComplete([this, newLevel, newFraction] {
        if (auto* badge = scoreLevelLabel.get()) badge->ShowAnimation(static_cast<int>(newLevel));
        ShowLabel(newLevel);
        // The next fill starts from this member, so it must be zero before Fill is called.
        initProgress = 0.f;
        if (auto* bar = progress.get()) bar->SetFillAmount(0.f);
        Fill(newFraction, std::min(newFraction * kSecondsPerUnit, kMaxFillSeconds), kLevelUpPause);
    });
}

void ScoreProgress::OnDestroy() { valueTween.Kill(); }

void ScoreProgress::RemapRefs(const engine::RefRemap& remap) {
    scoreLevelLabel.Remap(remap);
    label.Remap(remap);
    progress.Remap(remap);
}
