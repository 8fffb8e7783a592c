/*
 * Keeps one colour in step across three sliders, three number fields and an icon. Every edit goes
 * through UpdateColor, which stores the colour, redraws and raises OnColorChanged. The controls
 * themselves are set without notification, so a refresh does not come back as a new edit.
 */
#include "designer/tools/color_edit_panel.h"

#include <engine/core/engine.h>
#include <engine/input/input.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/slider.h>

#include <engine/text/number_text.h>

int ColorEditPanel::ToByte(float channel) { return engine::RoundToInt(engine::Clamp01(channel) * 255.f); }

engine::Slider* ColorEditPanel::slider(int channel) const {
    return channel == 0 ? redValueSlider.get() : channel == 1 ? greenValueSlider.get() : blueValueSlider.get();
}

engine::InputField* ColorEditPanel::field(int channel) const {
    return channel == 0   ? redValueInputField.get()
           : channel == 1 ? greenValueInputField.get()
                          : blueValueInputField.get();
}

void ColorEditPanel::Start() {
    backs_.Create({redSliderBack, greenSliderBack, blueSliderBack});
    backs_.Redraw(selectedColor);
}

void ColorEditPanel::OnDestroy() { backs_.Destroy(); }

// Listeners hear of this colour too, just as if it had been picked.
void ColorEditPanel::SetColor(engine::Color color) {
    originalColor = color;
    UpdateColor(color);
    UpdateElements();
}

void ColorEditPanel::UpdateColor(engine::Color c) {
    selectedColor = c;
    if (icon) icon->SetColor(c);
    backs_.Redraw(c);
    OnColorChanged.Invoke(c);
}

void ColorEditPanel::UpdateElements() {
    for (int ch = 0; ch < 3; ++ch) {
        if (auto* s = slider(ch)) s->SetValueWithoutNotify(selectedColor[ch]);
        if (auto* f = field(ch)) f->SetTextWithoutNotify(std::to_string(ToByte(selectedColor[ch])));
    }
}

// The slider's exact value is kept and only the field is rounded: 0.5 stays 0.5 while the field
// shows 128.
void ColorEditPanel::OnSliderChange(int channel, float value) {
    if (auto* f = field(channel)) f->SetTextWithoutNotify(std::to_string(ToByte(value)));
    engine::Color c = selectedColor;
    c[channel] = value;
    UpdateColor(c);
}

void ColorEditPanel::OnCaptionChanged(int channel, const std::string& text) {
    const std::optional<int> parsed = engine::ParseInt(text);
    // Unreadable text becomes -1 and so shares the out-of-range path, which puts the current value
    // back in the field.
    const int value = parsed.value_or(-1);
    if (value < 0 || value > 255) {
        if (auto* f = field(channel)) f->SetTextWithoutNotify(std::to_string(ToByte(selectedColor[channel])));
        return;
    }
    engine::Color c;
    // Snaps all four channels to 8-bit steps, so the colour matches the numbers shown: 0.5 becomes
    // 128/255.
    for (int i = 0; i < 4; ++i) c[i] = static_cast<float>(ToByte(selectedColor[i])) / 255.f;
    c[channel] = static_cast<float>(value) / 255.f;
    if (auto* s = slider(channel)) s->SetValueWithoutNotify(c[channel]);
    UpdateColor(c);
}

void ColorEditPanel::OnCopyClick() { engine::Engine::Get().input().SetClipboard(ToHexText(selectedColor)); }

void ColorEditPanel::OnPasteClick() {
    engine::Color parsed;
    // Text that is no colour changes nothing. A pasted colour leaves originalColor alone, so reset
    // still works.
    if (!engine::ParseHtmlColor(engine::Engine::Get().input().GetClipboard(), parsed)) return;
    UpdateColor(parsed);
    UpdateElements();
}

void ColorEditPanel::OnResetClick() {
    UpdateColor(originalColor);
    UpdateElements();
}
