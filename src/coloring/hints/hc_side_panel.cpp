/*
 * Slides side panels in and out and, for the skip panel, runs the wait that follows a hint. Start
 * ties the content panel to the ad panel, whose show and hide events it then follows until
 * OnDestroy unsubscribes. ScheduleShowRoutine begins a countdown that drives the slider held by
 * HCUIManager; at its end the panel shows and a second routine triggers the button's animation. A
 * click cancels that animation and opens a prompt, whose ad event makes the silhouette editor pass
 * the selected part.
 */
#include "coloring/hints/hc_side_panel.h"

#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/core/state_animator.h>
#include <engine/ui/canvas.h>
#include <engine/ui/slider.h>

#include <algorithm>
#include <limits>

#include "app/ui/hideable_panel.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "services/ads/ad_prompt.h"

void HCSidePanel::Start() {
    if (contentPanel) contentPanel->showDelay = 0.f;
    if (mainPanel) mainPanel->showDelay = 0.f;
    if (!adPanel) return;
    adPanel->OnHideStart.Add(this, &HCSidePanel::OnAdPanelHide);
    adPanel->OnShowStart.Add(this, &HCSidePanel::OnAdPanelShow);
    if (!contentPanel) return;
    // The events report only later changes, so the ad panel's present state is copied here at
    // once.
    if (adPanel->shown())
        contentPanel->Show(true);
    else
        contentPanel->Hide(true);
}

void HCSidePanel::OnDestroy() {
    if (!adPanel) return;
    adPanel->OnHideStart.Remove(this, &HCSidePanel::OnAdPanelHide);
    adPanel->OnShowStart.Remove(this, &HCSidePanel::OnAdPanelShow);
}

void HCSidePanel::OnAdPanelShow() {
    if (contentPanel) contentPanel->Show(false);
}
void HCSidePanel::OnAdPanelHide() {
    if (contentPanel) contentPanel->Hide(false);
}

void HCSidePanel::Show(bool immediate) {
    if (mainPanel) mainPanel->Show(immediate);
}
void HCSidePanel::Hide(bool immediate) {
    if (mainPanel) mainPanel->Hide(immediate);
}
bool HCSidePanel::IsShown() const { return mainPanel && mainPanel->shown(); }

namespace {
engine::Slider* TimerSlider() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->timerSlider.get() : nullptr;
}

// The countdown's bar and its track stand only while the wait runs.
void ShowTimer(bool shown) {
    engine::Slider* slider = TimerSlider();
    if (!slider) return;
    if (!shown) slider->SetValue(0.f);
    if (auto* group = slider->node().GetComponent<engine::CanvasGroup>())
        group->alpha = shown ? 1.f : 0.f;
}
}  // namespace

void HCSkipPanel::ScheduleShowRoutine() {
    // Another hint during the wait does not restart it, and a panel already shown needs no
    // countdown.
    if (showRoutine_.running() || IsShown()) return;
    showRoutine_ = StartRoutine(ShowRoutine(kShowDelay));
}

// The slider runs from full to empty over the wait, on game time, so a paused game holds it.
engine::Routine HCSkipPanel::ShowRoutine(float delay) {
    ShowTimer(true);
    float left = delay;
    while (left >= 0.f) {
        // With a delay of 12, after 3 seconds 9 are left and the bar stands at 9 / 12 = 0.75. The
        // tiny floor on the divisor keeps a zero delay from dividing by zero.
        if (engine::Slider* slider = TimerSlider())
            slider->SetValue(std::clamp(left / std::max(delay, std::numeric_limits<float>::min()), 0.f, 1.f));
        left -= engine::Engine::Get().clock().deltaTime();
        co_await engine::EndOfFrame();
    }
    // Cleared before Show, so isCountingDown() is already false when the panel appears.
    showRoutine_ = {};
    ShowTimer(false);
    Show(false);
    ScheduleAnimation();
}

void HCSkipPanel::CancelShowRoutine() {
    if (!showRoutine_.running()) return;
    showRoutine_.Stop();
    showRoutine_ = {};
    ShowTimer(false);
}

void HCSkipPanel::ScheduleAnimation() {
    if (animationDelayRoutine_.running()) return;
    animationDelayRoutine_ = StartRoutine(AnimationDelay());
}

engine::Routine HCSkipPanel::AnimationDelay() {
    co_await engine::Seconds{kAnimationDelay};
    if (animator) animator->SetTrigger(kRunTrigger);
    animationDelayRoutine_ = {};
}

void HCSkipPanel::CancelAnimation() {
    animationDelayRoutine_.Stop();
    animationDelayRoutine_ = {};
    if (animator && !animator->IsInState(kIdleState)) animator->Play(kIdleState);
}

// The prompt passes the part at once: there is no ad on this path.
void HCSkipPanel::OnClick() {
    CancelAnimation();
    Window* window = WindowsManager::ShowWindow(kPrompt, WindowsManager::WindowLayer::Window, false);
    AdPrompt* prompt = window ? window->node().GetComponentInChildren<AdPrompt>() : nullptr;
    if (!prompt) return;
    prompt->OnWatchAd.Add(
        [] {
            // The editor is looked up when the event fires, so no pointer to it is kept while the
            // prompt is open.
            if (auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()))
                editor->PassSelectedWithCameraReset();
        },
        this);
}
