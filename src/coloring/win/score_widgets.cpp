/*
 * Shows the score in two ways: ScoreIndicator redraws at once on each score or language event,
 * while ScoreProgress moves only when ProgressTo is called. ScoreProgress captures the score in
 * Awake, paints it in Start and then animates away from it. When the level grows, the completed
 * first fill triggers the badge swap, the new caption and a second fill.
 */
#include "coloring/win/score_widgets.h"

#include <engine/core/transform.h>
#include <engine/text/format.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/look/strings.h"
#include "app/profile.h"

namespace {
std::string LevelText(const std::string& key, float levelValue) {
    return engine::Format(Tr(key), levelValue);
}
}  // namespace

void ScoreIndicator::Start() {
    Profile::OnScoreChange.Add(this, &ScoreIndicator::Refresh);
    Localizing::OnLanguageChange().Add(this, &ScoreIndicator::Refresh);
    // Subscribing covers later changes only, so the present score is painted here.
    Refresh();
}

void ScoreIndicator::OnDestroy() {
    // Both events must drop this component before it goes away.
    Profile::OnScoreChange.Remove(this, &ScoreIndicator::Refresh);
    Localizing::OnLanguageChange().Remove(this, &ScoreIndicator::Refresh);
}

void ScoreIndicator::Refresh() {
    const float score = Profile::score();
    // The floor splits the score: 5.5 becomes level 5 and a half-full bar.
    const float whole = std::floor(score);
    if (title) title->SetText(LevelText(kCaptionKey, whole));
    if (progress) progress->SetFillAmount(score - whole);
}

void ScoreLevelLabel::Init(int value) {
    if (level) level->SetText(std::to_string(value));
}

// The badge swells, turns edge-on, shows the new number and settles back.
void ScoreLevelLabel::ShowAnimation(int newValue) {
    if (!level) return;
    // The accessors carry their own copy of this reference and test it on each use, so a text that
    // disappears in mid-swap leaves them with nothing to do.
    engine::Ref<engine::Text> text = *level;
    auto scale = [text] { return text ? glm::vec2(text->transform().localScale()) : glm::vec2(1.f); };
    auto setScale = [text](glm::vec2 s) {
        if (text) text->transform().SetLocalScale({s.x, s.y, 1.f});
    };
    // Two swaps at once would fight over the same scale.
    showTween_.Kill();
    showTween_ =
        Tweens().To(scale, setScale, glm::vec2(2.5f), 0.3f).Ease(engine::Ease::OutCubic).OnComplete([=, this] {
            // Only x goes to zero while y stays at 2.5, which gives the turn. Storing each step in
            // showTween_ matters because the completions use this: OnDestroy has to be able to
            // stop the current one.
            showTween_ =
                Tweens().To(scale, setScale, glm::vec2(0.f, 2.5f), 0.2f).Ease(engine::Ease::InCubic).OnComplete([=, this] {
                    // Half a second in, the badge has no width and the number can change unseen.
                    if (text) text->SetText(std::to_string(newValue));
                    showTween_ = Tweens()
                                     .To(scale, setScale, glm::vec2(2.5f), 0.2f)
                                     .Ease(engine::Ease::OutCubic)
                                     .OnComplete([=, this] {
                                         showTween_ = Tweens().To(scale, setScale, glm::vec2(1.f), 0.3f).Ease(engine::Ease::InCubic);
                                     });
                });
        });
}

// The score seen at creation, before the win window raises it.
void ScoreProgress::Awake() {
    const float score = Profile::score();
    initLevel_ = std::floor(score);
    initProgress_ = score - initLevel_;
}

// The view sets the references after creation: they show the score seen then.
void ScoreProgress::Start() {
    if (scoreLevelLabel) scoreLevelLabel->Init(static_cast<int>(initLevel_));
    SetLabel(initLevel_);
    ShowFraction();
}

void ScoreProgress::ShowFraction() {
    if (progress) progress->SetFillAmount(initProgress_);
}

void ScoreProgress::SetLabel(float levelValue) {
    if (label) label->SetText(LevelText(labelKey, levelValue));
}

engine::Tween ScoreProgress::FillTo(float fraction, float seconds, float delay) {
    // Tweens the member and copies it to the bar on each update, so initProgress_ is the fraction
    // now displayed.
    return Tweens().To(initProgress_, fraction, seconds).Delay(delay).OnUpdate([this] { ShowFraction(); });
}

void ScoreProgress::ProgressTo(float playerLevel, float delay) {
    const float newLevel = std::floor(playerLevel);
    const float newFraction = playerLevel - newLevel;
    // Within one level a single fill is enough: from 2.5 to 2.75 it takes 0.25 * 5 = 1.25 seconds.
    if (newLevel == initLevel_ && newFraction != initProgress_) {
        valueTween_ = FillTo(newFraction, std::min((newFraction - initProgress_) * kSecondsPerUnit, kMaxFillSeconds), delay);
        return;
    }
    // Leaves the bar alone when the score is unchanged or its level is lower.
    if (newLevel <= initLevel_) return;
    // A gain of several levels still plays one full bar. From 4.5 to 6.25, the first fill is
    // capped at 2 seconds, the badge goes straight to 6, and a fill of 1.25 seconds follows the
    // pause.
    valueTween_ = FillTo(1.f, std::min((1.f - initProgress_) * kSecondsPerUnit, kMaxFillSeconds), delay)
                      .OnComplete([this, newLevel, newFraction] {
                          if (scoreLevelLabel) scoreLevelLabel->ShowAnimation(static_cast<int>(newLevel));
                          SetLabel(newLevel);
                          // FillTo starts from this member, so it is emptied before the second
                          // fill is made.
                          initProgress_ = 0.f;
                          ShowFraction();
                          valueTween_ = FillTo(newFraction, std::min(newFraction * kSecondsPerUnit, kMaxFillSeconds),
                                               kAfterLevelUpDelay);
                      });
}
