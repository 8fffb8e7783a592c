#pragma once
// CustomToggle: the animated on/off switch of every settings row. It sits on
// the switch's background image; the first child is the knob's pivot, whose
// x is the knob position, and the pivot's first child is the knob image. A
// click flips it; the knob then glides to its end and the background blends
// between the two palette colors as it goes. Set the value without
// notification to mirror a setting without echoing it back.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class UiImage;
class RectTransform;
}  // namespace engine

class CustomToggle : public engine::Cloneable<CustomToggle>, public engine::IPointerClickHandler {
public:
    engine::Event<bool> OnValueChanged;
    std::string TrueBackColorKey = "CustomToggle_BackOn";
    std::string FalseBackColorKey = "CustomToggle_BackOff";
    std::string SliderColorKey = "CustomToggle_Slider";
    float speed = 1.f;  // full travels a second

    bool value() const { return value_; }
    void SetValue(bool value);
    void SetValueWithoutNotify(bool state);
    void SetStateImmediate(bool state);
    void InvertState() { SetValue(!value_); }
    // A player's flip, from the switch or from the row it sits in: with its sound.
    void Flip();

    float knobX() const;
    float maxXPos() const { return maxXPos_; }
    engine::Color backColor() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    void Init();
    void ApplyColors();
    void PaintBack();
    void PlaceKnob(float x);

    bool value_ = false;
    bool inited_ = false;
    engine::UiImage* back_ = nullptr;
    engine::RectTransform* sliderPivot_ = nullptr;
    engine::UiImage* sliderImage_ = nullptr;
    engine::Color trueBackColor_{1.f};
    engine::Color falseBackColor_{1.f};
    float minXPos_ = 0.f;
    float maxXPos_ = 0.f;
};
