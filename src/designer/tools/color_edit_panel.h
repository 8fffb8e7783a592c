#pragma once
// ColorEditPanel: an RGB editor - three sliders from 0 to 1, three fields
// holding the channels as whole numbers 0..255, copy and paste of the colour
// as text, and a reset to the colour it was last given. Every change of the
// selected colour is reported through OnColorChanged. Used inside the colour
// override window, which owns it through its node.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/math.h>
#include <engine/core/object.h>

#include <string>

#include "designer/tools/slider_backs.h"

namespace engine {
class InputField;
class Slider;
class UiImage;
}  // namespace engine

class ColorEditPanel : public engine::Cloneable<ColorEditPanel> {
  public:
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Slider> redValueSlider;
    engine::Ref<engine::Slider> greenValueSlider;
    engine::Ref<engine::Slider> blueValueSlider;
    engine::Ref<engine::InputField> redValueInputField;
    engine::Ref<engine::InputField> greenValueInputField;
    engine::Ref<engine::InputField> blueValueInputField;
    engine::Ref<engine::UiImage> redSliderBack;
    engine::Ref<engine::UiImage> greenSliderBack;
    engine::Ref<engine::UiImage> blueSliderBack;

    engine::Color selectedColor{1.f};
    engine::Color originalColor{1.f};
    engine::Event<engine::Color> OnColorChanged;

    // The colour to edit, which reset returns to.
    void SetColor(engine::Color color);
    engine::Color GetColor() const { return selectedColor; }
    void UpdateColor(engine::Color c);
    // Sliders and fields show the selected colour; no change events.
    void UpdateElements();

    void OnRedValueChange(float value) { OnSliderChange(0, value); }
    void OnGreenValueChange(float value) { OnSliderChange(1, value); }
    void OnBlueValueChange(float value) { OnSliderChange(2, value); }
    void OnRedCaptionChanged(const std::string& text) { OnCaptionChanged(0, text); }
    void OnGreenCaptionChanged(const std::string& text) { OnCaptionChanged(1, text); }
    void OnBlueCaptionChanged(const std::string& text) { OnCaptionChanged(2, text); }
    void OnCopyClick();
    void OnPasteClick();
    void OnResetClick();

    // A channel as the nearest 8-bit value, an exact half going to the even one.
    static int ToByte(float channel);
    // "#RRGGBB" of a colour.
    static std::string ToHexText(engine::Color c) { return "#" + engine::ColorToHex(c); }

    void Start() override;
    void OnDestroy() override;

  private:
    void OnSliderChange(int channel, float value);
    void OnCaptionChanged(int channel, const std::string& text);
    engine::Slider* slider(int channel) const;
    engine::InputField* field(int channel) const;
    SliderBacks backs_;
};
