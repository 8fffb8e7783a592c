/*
 * Keeps the wheel's position, its scroll view and the selected row in step, frame by frame. Update
 * either pushes a running glide into the view or reads the view back, then derives the itemIndex
 * that selectedAge reports. Once the list is nearly still and untouched, Snap glides it to a row
 * with the same tween that SetAge uses.
 */
#include "services/ads/age_selector.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/ease.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

void AgeSelectorItem::SetValue(int v) {
    // A new item holds 0 and no suffix, so setting 0 first writes nothing here; Start writes that
    // label.
    if (v == value_) return;
    value_ = v;
    WriteLabel();
}

void AgeSelectorItem::SetSuffix(const std::string& s) {
    if (s == suffix_) return;
    suffix_ = s;
    WriteLabel();
}

void AgeSelector::AddItem(int age, const std::string& suffix) {
    auto& row = node().AddChild("AgeItem(" + std::to_string(items.size()) + ")");
    auto& item = row.AddComponent<AgeSelectorItem>();
    item.SetValue(age);
    item.SetSuffix(suffix);
    items.push_back(&item);
}

void AgeSelector::Start() {
    // With a view, its template holds the rows already; on its own the list makes them.
    if (!scroll.get())
        for (int age = AgeWheel::kFirstAge; age <= AgeWheel::kLastAge; ++age) AddItem(age, "");
    wheel_ = AgeWheel(AgeWheel::kLastAge - AgeWheel::kFirstAge + 1);
    prevY = contentY;
    StartRoutine(GlideToInitialAge());
}

// Age 21 lies at 1 - 20/98, about 0.796, a little below the top.
engine::Routine AgeSelector::GlideToInitialAge() {
    co_await engine::EndOfFrame();
    SetAge(AgeWheel::kInitialAge, false);
}

void AgeSelector::Update() {
    if (auto* view = scroll.get()) {
        // A glide moves the view; otherwise the view (the finger, its inertia) moves the list.
        if (scrollTween.IsActive())
            view->SetVerticalNormalizedPosition(position);
        else
            position = view->verticalNormalizedPosition();
        if (auto* content = view->content()) contentY = content->anchoredPosition().y;
    }
    const float movement = std::abs(contentY - prevY);
    prevY = contentY;
    // Follows glides too, so the selected age changes as rows pass the middle.
    itemIndex = wheel_.IndexAt(position);

    const auto& touches = engine::Engine::Get().input().touches();
    if (movement <= AgeWheel::kSettleMovement && touches.empty() && !scrollTween.IsActive()) Snap();
    if (!touches.empty()) {
        snapped = false;
        for (const auto& t : touches) {
            // Only a new touch stops a glide; a finger already down does not.
            if (t.phase != engine::TouchPhase::Began) continue;
            // The finger takes over at once.
            scrollTween.Kill();
            scrollTween = {};
        }
    }
}

void AgeSelector::Snap() {
    if (snapped) return;
    // Set even when there is no target, so a resting list is asked once; the next touch clears it.
    snapped = true;
    if (const auto target = wheel_.SnapTarget(position)) ScrollToPos(*target, false);
}

void AgeSelector::ScrollToPos(float pos, bool immediate) {
    scrollTween.Kill();
    scrollTween = {};
    if (immediate) {
        position = pos;
        return;
    }
    // Unscaled: the gate stops game time behind the dialog.
    scrollTween =
        Tweens().To(position, pos, AgeWheel::kGlideSeconds).Ease(engine::Ease::OutCubic).Unscaled();
}

void AgeSelector::SetAge(int age, bool immediate) {
    ScrollToPos(wheel_.PositionOfAge(age), immediate);
}
