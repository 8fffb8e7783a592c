/*
 * Spends a stored hint on a tap, gives a free one where allowed, or offers a rewarded ad when the
 * stock is empty. The ad path runs from the prompt through an optional waiting window to the ad,
 * whose events come back through listeners attached just before it is shown. It ends in hide,
 * failure or cancel, and each of these removes the listeners, restores the music and clears the
 * displayed flag. Finished and failed ads both set isAdWatched and lead to AddReward after a short
 * delay. The label and ad icon follow the profile's hint count.
 */
#include "coloring/hints/hc_silhoutte_hint_button.h"

#include <engine/core/node.h>
#include <engine/core/state_animator.h>
#include <engine/core/transform.h>
#include <engine/ui/canvas.h>
#include <engine/ui/text.h>

#include <string>

#include "app/dialogs/progress_dialog.h"
#include "app/look/strings.h"
#include "app/profile.h"
#include "app/sound/sound_manager.h"
#include "app/windows/windows_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/ads/ad_prompt.h"
#include "services/ads/ads_manager.h"

namespace {
constexpr const char* kInfinity = "\u221E";
constexpr const char* kPlusOne = "+1";

HCSilhouetteEditor* Editor() { return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); }
}  // namespace

void HCSilhoutteHintButton::Start() {
    // The group must exist before ChangeHintCount, which sets the icon's alpha through it.
    if (adIcon && !adIcon->GetComponent<engine::CanvasGroup>()) adIcon->AddComponent<engine::CanvasGroup>();
    ChangeHintCount(true);
    Profile::OnHintsChange.Add(this, &HCSilhoutteHintButton::OnHintsChange);
    isAdDisplayed_ = false;
}

// The events and the label tween's callback hold a plain pointer to this button, so all of them
// must be let go before it is destroyed.
void HCSilhoutteHintButton::OnDestroy() {
    Profile::OnHintsChange.Remove(this, &HCSilhoutteHintButton::OnHintsChange);
    RemoveAdsListeners();
    labelTween_.Kill();
    adIconTween_.Kill();
}

engine::CanvasGroup* HCSilhoutteHintButton::AdIconGroup() const {
    return adIcon ? adIcon->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Gives 0 both when nothing is selected and when the selected number has nothing left;
// OnButtonClick answers both with the same message.
int HCSilhoutteHintButton::SelectedCount() const {
    HCUIManager* ui = HCUIManager::instance();
    HCDecorsList* list = ui ? ui->decorsList.get() : nullptr;
    HCListItem* selected = list ? list->SelectedItem() : nullptr;
    return selected ? selected->count() : 0;
}

void HCSilhoutteHintButton::OnButtonClick() {
    HCSilhouetteEditor* editor = Editor();
    if (!editor) return;
    if (!editor->IsAnyItemSelected() || SelectedCount() == 0) {
        if (HCUIManager* ui = HCUIManager::instance()) ui->ShowSelectItemMessage();
        return;
    }
    CancelAnimation();
    SoundManager::PlaySoundFX("button_tap");
    // The order decides who pays: a watched ad makes hints free, then the stock is used, then a
    // repeated hint for the same object is free, and only after that is an ad offered.
    if (isAdWatched) {
        editor->OnHintButtonClick();
    } else if (Profile::hintsCount() > 0) {
        // The stock is charged only if the editor reports that the hint was given.
        if (editor->OnHintButtonClick()) Profile::SetHintsCount(Profile::hintsCount() - 1);
    } else if (editor->IsHintObjectSecondTime()) {
        editor->OnHintButtonClick();
    } else {
        ShowRewarded();
    }
}

void HCSilhoutteHintButton::ChangeHintCount(bool initial) {
    if (counterIcon) counterIcon->SetActive(true);
    if (plusLabel) plusLabel->SetActive(false);
    const int hints = Profile::hintsCount();
    // After a watched ad this is the infinity sign; otherwise a stock of 3 shows "3" and a stock
    // of 0 shows "+1".
    const std::string text = isAdWatched ? kInfinity : hints > 0 ? std::to_string(hints) : kPlusOne;
    const float adAlpha = hints <= 0 ? 1.f : 0.f;
    engine::CanvasGroup* group = AdIconGroup();
    if (initial) {
        if (countLabel) countLabel->SetText(text);
        if (group) group->SetAlpha(adAlpha);
    } else {
        // The label turns edge-on, takes the new text, and turns back.
        if (countLabel) {
            engine::Ref<engine::Text> label = *countLabel;
            // The tween calls these after the method has returned, so they hold the label by value
            // and test it each time.
            auto angle = [label] { return label ? label->transform().localEulerAngles().y : 0.f; };
            auto setAngle = [label](float y) {
                if (label) label->transform().SetLocalEulerAngles({0.f, y, 0.f});
            };
            // A flip still running would fight over the same angle. The new one starts from
            // wherever the label stands.
            labelTween_.Kill();
            labelTween_ = Tweens()
                              .To(angle, setAngle, 90.f, kFlipSeconds)
                              .Ease(engine::Ease::Linear)
                              .Unscaled()
                              .OnComplete([this, label, text, angle, setAngle] {
                                  if (!label) return;
                                  // The label is edge-on at 90 and at -90 alike, so the jump isn't
                                  // seen. Ending at 0 leaves the text facing front, where turning
                                  // on to 180 would show it mirrored.
                                  setAngle(-90.f);
                                  label->SetText(text);
                                  labelTween_ =
                                      Tweens().To(angle, setAngle, 0.f, kFlipSeconds).Ease(engine::Ease::Linear).Unscaled();
                              });
        }
        if (group) {
            adIconTween_.Kill();
            adIconTween_ = Tweens().To(group->alpha, adAlpha, kAdIconFadeSeconds).Ease(engine::Ease::Linear).Unscaled();
        }
    }
    // With the stock empty the next tap may need an ad, so loading begins early.
    if (hints <= 0) AdsManager::PreloadRewarded();
}

void HCSilhoutteHintButton::ShowRewarded() {
    if (!platform::Platform::Get().device().isNetworkReachable()) {
        WindowsManager::ShowMessage(Tr("MessageWindow_NoInternetMessage"), WindowsManager::WindowLayer::Dialog, false);
        return;
    }
    Window* window = WindowsManager::ShowWindow("AdPrompt", WindowsManager::WindowLayer::Window, false);
    // The ad itself starts only when the prompt raises OnWatchAd; closing the prompt leaves
    // nothing to undo here.
    if (AdPrompt* prompt = window ? window->node().GetComponentInChildren<AdPrompt>() : nullptr)
        prompt->OnWatchAd.Add(this, &HCSilhoutteHintButton::OnWatchAd);
    AdsManager::PreloadRewarded();
}

void HCSilhoutteHintButton::StartRewarded() {
    // Listeners come before the show call, so an event raised during it isn't missed. Clearing
    // adsFinished keeps an earlier ad's result from counting for this one.
    AddAdsListeners();
    adsFinished = false;
    AdsManager::ShowRewarded();
}

void HCSilhoutteHintButton::OnWatchAd() {
    SoundManager::MuteMusic();
    isAdDisplayed_ = true;
    if (AdsManager::IsRewardedPreloaded()) {
        StartRewarded();
        return;
    }
    // Not loaded yet: a waiting window, and the ad once the window is up.
    auto* waiting = WindowsManager::ShowWindow<WaitingWindowWithButton>(WindowsManager::WindowLayer::Window, false);
    if (!waiting) {
        StartRewarded();
        return;
    }
    waitingWindow = *waiting;
    if (waiting->message) waiting->message->SetText(Tr("WaitingWindow_GenericMessage"));
    // Hidden at first; CancelButtonShowDelay brings it back if the wait drags on.
    if (engine::Node* button = waiting->button()) button->SetActive(false);
    waiting->OnShowComplete.Add([this](Window&) { StartRewarded(); }, this);
    cancelButtonRoutine_ = StartRoutine(CancelButtonShowDelay());
}

engine::Routine HCSilhoutteHintButton::CancelButtonShowDelay() {
    co_await engine::RealSeconds{kCancelButtonDelay};
    // The window may have closed during the delay, so it is looked up again afterwards.
    if (WaitingWindowWithButton* waiting = waitingWindow.get()) {
        if (engine::Node* button = waiting->button()) button->SetActive(true);
        waiting->OnButtonClick.Add(this, &HCSilhoutteHintButton::CancelRewarded);
    }
    cancelButtonRoutine_ = {};
}

// The player gave up waiting: no reward.
void HCSilhoutteHintButton::CancelRewarded() {
    // Removed before the ad is cancelled, so an event raised by the cancel can't lead to a reward
    // or a message.
    RemoveAdsListeners();
    SoundManager::UnmuteMusic();
    AdsManager::CancelRewarded();
    if (WaitingWindowWithButton* waiting = waitingWindow.get()) waiting->Close();
    waitingWindow = {};
    isAdDisplayed_ = false;
}

void HCSilhoutteHintButton::StopCancelButtonRoutine() {
    cancelButtonRoutine_.Stop();
    cancelButtonRoutine_ = {};
}

void HCSilhoutteHintButton::AddAdsListeners() {
    // Removing first means a second call doesn't register the handlers twice.
    RemoveAdsListeners();
    AdsManager::OnRewardedFailed.Add(this, &HCSilhoutteHintButton::OnRewardedFailed);
    AdsManager::OnRewardedShow.Add(this, &HCSilhoutteHintButton::OnRewardedShow);
    AdsManager::OnRewardedFinished.Add(this, &HCSilhoutteHintButton::OnRewardedFinished);
    AdsManager::OnRewardedHide.Add(this, &HCSilhoutteHintButton::OnRewardedHide);
}

void HCSilhoutteHintButton::RemoveAdsListeners() {
    AdsManager::OnRewardedFailed.Remove(this, &HCSilhoutteHintButton::OnRewardedFailed);
    AdsManager::OnRewardedShow.Remove(this, &HCSilhoutteHintButton::OnRewardedShow);
    AdsManager::OnRewardedFinished.Remove(this, &HCSilhoutteHintButton::OnRewardedFinished);
    AdsManager::OnRewardedHide.Remove(this, &HCSilhoutteHintButton::OnRewardedHide);
}

void HCSilhoutteHintButton::OnRewardedShow() {
    if (WaitingWindowWithButton* waiting = waitingWindow.get())
        if (waiting->message) waiting->message->SetText("");
    StopCancelButtonRoutine();
}

// Only notes the result. The reward waits for OnRewardedHide, so this event has to arrive before
// it to count.
void HCSilhoutteHintButton::OnRewardedFinished() { adsFinished = true; }

void HCSilhoutteHintButton::OnRewardedHide() {
    if (WaitingWindowWithButton* waiting = waitingWindow.get()) waiting->Close();
    waitingWindow = {};
    RemoveAdsListeners();
    StopCancelButtonRoutine();
    SoundManager::UnmuteMusic();
    isAdDisplayed_ = false;
    if (adsFinished) {
        adsFinished = false;
        isAdWatched = true;
        StartRoutine(ShowGotMessage(0.5f));
    } else {
        StartRoutine(ShowRewardedClosedMessage());
    }
}

// An ad that could not be shown is granted like a watched one.
void HCSilhoutteHintButton::OnRewardedFailed() {
    RemoveAdsListeners();
    StopCancelButtonRoutine();
    SoundManager::UnmuteMusic();
    isAdDisplayed_ = false;
    if (WaitingWindowWithButton* waiting = waitingWindow.get()) {
        // The reward is held back until the window has fully hidden, so that the hint doesn't play
        // behind it.
        waiting->OnHideComplete.Add(
            [this](Window&) {
                waitingWindow = {};
                StartRoutine(ShowGotMessage(0.1f));
                isAdWatched = true;
            },
            this);
        waiting->Close();
        return;
    }
    StartRoutine(ShowGotMessage(0.1f));
    // ShowGotMessage waits before it grants anything, so the flag is already set when AddReward
    // runs.
    isAdWatched = true;
}

engine::Routine HCSilhoutteHintButton::ShowGotMessage(float delay) {
    co_await engine::RealSeconds{delay};
    AddReward();
}

engine::Routine HCSilhoutteHintButton::ShowRewardedClosedMessage() {
    co_await engine::RealSeconds{0.1f};
    WindowsManager::ShowMessage(Tr("MessageDialog_RewardedClosedMessage"), WindowsManager::WindowLayer::Dialog, false);
}

// The reward: one hint more in store, and the hint at once, free.
void HCSilhoutteHintButton::AddReward() {
    // A stock of 0 becomes 1 and stays 1, because the hint below goes straight to the editor and
    // past the charge in OnButtonClick. Without an editor the stock still grows.
    Profile::SetHintsCount(Profile::hintsCount() + 1);
    if (HCSilhouetteEditor* editor = Editor()) editor->OnHintButtonClick();
}

void HCSilhoutteHintButton::ScheduleAnimation() {
    // A countdown already running is kept, so repeated calls don't push the animation back.
    if (animationDelayRoutine_.running()) return;
    animationDelayRoutine_ = StartRoutine(TriggerAnimationDelay());
}

engine::Routine HCSilhoutteHintButton::TriggerAnimationDelay() {
    co_await engine::Seconds{kIdleDelay};
    if (animator) animator->SetTrigger(kRunTrigger);
    animationDelayRoutine_ = {};
}

void HCSilhoutteHintButton::CancelAnimation() {
    animationDelayRoutine_.Stop();
    animationDelayRoutine_ = {};
    // Plays the idle state only when the animator is elsewhere, so an idle already playing isn't
    // restarted.
    if (animator && !animator->IsInState(kIdleState)) animator->Play(kIdleState);
}
