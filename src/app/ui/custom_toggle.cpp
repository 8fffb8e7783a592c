/*
 * Separates the logical value from the knob's position. Changing the value only stores it and
 * notifies; Update then moves the knob toward the matching end each frame, and the background
 * color is derived from where the knob stands. The two direct setters also place the knob at once,
 * so Update has nothing left to do.
 */
#include "app/ui/custom_toggle.h"

#include <algorithm>
#include <cmath>

#include "app/look/ui_palette.h"
#include "app/sound/sound_manager.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void CustomToggle::Init() {
    // The direct setters can be called before Start, so they run Init too and the work is done
    // once.
    if (inited_) return;
    inited_ = true;
    back_ = GetComponent<engine::UiImage>();
    if (node().childCount() > 0) {
        engine::Node& pivot = node().child(0);
        sliderPivot_ = pivot.GetComponent<engine::RectTransform>();
        if (pivot.childCount() > 0) sliderImage_ = pivot.child(0).GetComponent<engine::UiImage>();
    }
    auto* own = GetComponent<engine::RectTransform>();
    // The knob's travel is what its width leaves free: a 100 wide switch with a 40 wide pivot
    // gives 60.
    if (own && sliderPivot_) maxXPos_ = own->width() - sliderPivot_->width();
}

float CustomToggle::knobX() const { return sliderPivot_ ? sliderPivot_->anchoredPosition().x : 0.f; }

void CustomToggle::PlaceKnob(float x) {
    if (!sliderPivot_) return;
    sliderPivot_->SetAnchoredPosition({x, sliderPivot_->anchoredPosition().y});
}

engine::Color CustomToggle::backColor() const {
    const float span = maxXPos_ - minXPos_;
    // A knob at 15 of 60 gives a quarter blend. With no travel there is no position to measure, so
    // the value picks the color.
    const float t = span > 0.f ? std::clamp((knobX() - minXPos_) / span, 0.f, 1.f) : (value_ ? 1.f : 0.f);
    return glm::mix(falseBackColor_, trueBackColor_, t);
}

void CustomToggle::PaintBack() {
    if (back_) back_->SetColor(backColor());
}

void CustomToggle::ApplyColors() {
    trueBackColor_ = UIPalette::GetColor(TrueBackColorKey);
    falseBackColor_ = UIPalette::GetColor(FalseBackColorKey);
    if (sliderImage_) sliderImage_->SetColor(UIPalette::GetColor(SliderColorKey));
    PaintBack();
}

void CustomToggle::SetValue(bool value) {
    if (value == value_) return;
    // Stored before the event, so a listener reading value() sees the new state.
    value_ = value;
    OnValueChanged.Invoke(value);
}

void CustomToggle::SetValueWithoutNotify(bool state) {
    Init();
    // Written directly, because SetValue would raise OnValueChanged.
    value_ = state;
    PlaceKnob(state ? maxXPos_ : minXPos_);
    PaintBack();
}

void CustomToggle::SetStateImmediate(bool state) {
    Init();
    SetValue(state);
    PlaceKnob(state ? maxXPos_ : minXPos_);
    PaintBack();
}

void CustomToggle::Start() {
    Init();
    UIPalette::OnColorSchemeChanged().Add(this, &CustomToggle::ApplyColors);
    ApplyColors();
}

void CustomToggle::OnDestroy() { UIPalette::OnColorSchemeChanged().Remove(this, &CustomToggle::ApplyColors); }

void CustomToggle::Update() {
    const float target = value_ ? maxXPos_ : minXPos_;
    const float x = knobX();
    if (x == target) return;
    // Speed counts full travels a second: at speed 1 and travel 60, a 0.1 s frame moves the knob
    // 6.
    const float step = engine::Time().deltaTime() * speed * maxXPos_;
    const float remaining = target - x;
    // The last step lands exactly on the target, which is what makes the equality test above
    // reliable.
    PlaceKnob(step >= std::abs(remaining) ? target : x + std::copysign(step, remaining));
    PaintBack();
}

void CustomToggle::Flip() {
    SoundManager::PlaySoundFX(SoundFX::ToggleSwitch);
    SetValue(!value_);
}

void CustomToggle::OnPointerClick(engine::PointerEventData&) { Flip(); }
