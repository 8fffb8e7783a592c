/*
 * Shows how closely the edited cake matches the target and lets the panel slide away or grow. A
 * history change restarts a delayed routine that asks the matcher for a new rate and counts
 * cakeRate, the number behind the label, towards it. Refresh picks another target and then joins
 * the same path. Sliding and resizing are tweens on the container, with the button that started
 * them hidden or disabled meanwhile.
 */
#include "designer/tools/matching_panel.h"

#include <engine/assets/resources.h>
#include <engine/core/ease.h>
#include <engine/core/engine.h>
#include <engine/core/math.h>
#include <engine/core/node.h>
#include <engine/text/number_text.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>
#include <engine/ui/text.h>

#include <cmath>

#include "cake/datas.h"
#include "designer/cake_editor_base.h"
#include "designer/tools/cake_matcher.h"

std::string MatchingPanel::ScoreText(float rate) {
    // The rate is a fraction: 0.8756 becomes 8756 and then 87.56%. Rounding before the division
    // leaves at most two decimals; the exact tie 0.03125 gives 312.5, rounds to 312 and shows as
    // 3.12%.
    const double hundredths = std::nearbyint(static_cast<double>(rate) * 10000.0);  // halves to even
    return "Matching: " + engine::DoubleToString(hundredths / 100.0) + "%";
}

void MatchingPanel::WriteLabel() {
    if (scoreLabel) scoreLabel->SetText(ScoreText(cakeRate));
}

void MatchingPanel::Start() {
    if (scoreObj) scoreObj->SetActive(true);
    UpdatePreview();
    if (thumbnailButton) thumbnailButton->OnClick.Add([this] { OnThumbnailClick(); }, this);
    if (refreshButton) refreshButton->OnClick.Add([this] { OnRefreshClick(); }, this);
    if (hideButton) hideButton->OnClick.Add([this] { OnHideClick(); }, this);
    if (showButton) {
        showButton->OnClick.Add([this] { OnShowClick(); }, this);
        // The panel starts in view, so the way back is hidden until it has been slid away.
        showButton->node().SetActive(false);
    }
    if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history)
        historySubscription_ = editor->history->OnHistoryChange.Add([this] { OnHistoryChange(); }, this);
    // The first score is written at once, without the delay and the count-up that later changes go
    // through.
    cakeRate = cakeMatcher ? cakeMatcher->CalculateCurrentIdentityRate() : 0.f;
    WriteLabel();
}

void MatchingPanel::OnDestroy() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (editor && editor->history && historySubscription_) editor->history->OnHistoryChange.Remove(historySubscription_);
}

void MatchingPanel::UpdatePreview() {
    if (!targetThumbnail) return;
    const int index = CakeMatcher::currTargetIndex;
    // An index outside the list keeps the present picture, as does a preview that fails to load.
    if (index < 0 || index >= static_cast<int>(Datas::targetCakes.size())) return;
    if (auto texture =
            engine::Engine::Get().resources().LoadTexture("CakeMatching/Previews/" + Datas::targetCakes[index].id))
        targetThumbnail->SetSprite(engine::Sprite::Create(texture));
}

void MatchingPanel::OnHistoryChange() {
    // Stopping the waiting routine makes a quick run of edits cost one scoring, kRescoreDelay
    // seconds after the last of them.
    updateRoutine_.Stop();
    updateRoutine_ = StartRoutine(UpdateRateRoutine());
}

engine::Routine MatchingPanel::UpdateRateRoutine() {
    co_await engine::Seconds(kRescoreDelay);
    // The running count is stopped first, so that two tweens do not both write cakeRate; the new
    // one goes on from the value already reached.
    rateTween.Kill();
    const float target = cakeMatcher ? cakeMatcher->CalculateCurrentIdentityRate() : 0.f;
    rateTween = Tweens()
                    .To(cakeRate, target, kCountSeconds)
                    .Ease(engine::Ease::OutExpo)
                    .OnUpdate([this] { WriteLabel(); })
                    .OnComplete([this] { rateTween = {}; });
}

void MatchingPanel::OnRefreshClick() {
    // The target is picked first, because UpdatePreview reads currTargetIndex and the score must
    // be taken against the newly loaded cake.
    CakeMatcher::PickRandomTarget();
    if (cakeMatcher) cakeMatcher->LoadTargetCake();
    UpdatePreview();
    OnHistoryChange();
}

void MatchingPanel::OnHideClick() {
    if (!container) return;
    // This button goes at once and the other appears when the slide ends, so taps cannot start two
    // opposite slides together.
    if (hideButton) hideButton->node().SetActive(false);
    engine::RectTransform* rect = container.get();
    Tweens()
        .To([rect] { return rect->anchoredPosition(); }, [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); },
            scaled ? scaledHiddenPos : hiddenPosition, kSlideSeconds)
        .Ease(engine::Ease::InBack)
        .OnComplete([this] {
            if (showButton) showButton->node().SetActive(true);
        });
}

// One shownPosition serves both sizes, whereas hiding has a separate place for the enlarged panel.
void MatchingPanel::OnShowClick() {
    if (!container) return;
    if (showButton) showButton->node().SetActive(false);
    engine::RectTransform* rect = container.get();
    Tweens()
        .To([rect] { return rect->anchoredPosition(); }, [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); },
            shownPosition, kSlideSeconds)
        .Ease(engine::Ease::OutCubic)
        .OnComplete([this] {
            if (hideButton) hideButton->node().SetActive(true);
        });
}

void MatchingPanel::OnThumbnailClick() {
    if (!container) return;
    // Flipped before the tween starts, so the new value picks the size here and the hidden
    // position in OnHideClick even while resizing. The thumbnail button stays disabled until the
    // end, which keeps a second tap from starting a competing tween.
    scaled = !scaled;
    if (thumbnailButton) thumbnailButton->SetInteractable(false);
    engine::RectTransform* rect = container.get();
    scaleTween = Tweens()
                     .To([rect] { return rect->sizeDelta(); }, [rect](glm::vec2 s) { rect->SetSizeDelta(s); },
                         scaled ? scaledSize : normalSize, kSlideSeconds)
                     .Ease(engine::Ease::OutCubic)
                     .OnComplete([this] {
                         if (thumbnailButton) thumbnailButton->SetInteractable(true);
                     });
}
