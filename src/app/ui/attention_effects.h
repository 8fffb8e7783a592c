#pragma once
// Attention effects: small components that draw the eye to a control — a
// double pulse of its scale (UIButtonScaler), a glow of its outline
// (UIButtonPulser), a soft repeating highlight (UIButtonHighlighter), a
// blinking flash picture (UIFlashBlinker) and a label that blinks three
// times (TextBlinkAnimator) — and the developer key indicators. All timing
// goes through tweens and routines owned by the component.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class UIButtonScaler : public engine::Cloneable<UIButtonScaler> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;  // optional glow
    void Blink(float delay);
    void OnEnable() override { Blink(0.5f); }
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override { canvasGroup.Remap(remap); }

private:
    engine::Tween scaleTween_;
};

class UIButtonHighlighter : public engine::Cloneable<UIButtonHighlighter> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int num = 0;
    // Seconds before the next blink after blink number `blinks`: a longer rest after every third.
    static float NextDelay(int blinks) { return blinks % 3 == 0 ? 3.f : 0.5f; }
    void Blink(float delay);
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override { canvasGroup.Remap(remap); }
};

class UIFlashBlinker : public engine::Cloneable<UIFlashBlinker> {
public:
    engine::Ref<engine::Graphic> flashImage;
    int blinksCount = 3;
    float blinkDuration = 0.8f;
    float blinkInterval = 0.5f;
    void Blink(float delay);
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override { flashImage.Remap(remap); }

private:
    engine::Routine BlinkRoutine(float delay);
    engine::RoutineHandle blinkRoutine_;
};

class TextBlinkAnimator : public engine::Cloneable<TextBlinkAnimator> {
public:
    static constexpr int kBlinks = 3;
    void Awake() override;
    void Blink(float delay);

private:
    void BlinkOnce(int left, float delay);
    engine::Tween tween_;
};

namespace TextExtensions {
// Sets a label's alpha, keeping its red, green and blue.
void SetAlpha(engine::Text& text, float alpha);
// Makes a text field take typed input and shows its caret at once, without waiting for the blink.
void ForceCaretVisible(engine::InputField& inputField);
}  // namespace TextExtensions

// Shows, on a graphic, the color of the first listed key that is held.
class ColorKeyIndicator : public engine::Cloneable<ColorKeyIndicator> {
public:
    struct ColorKey {
        engine::Key key;
        engine::Color color;
    };
    engine::Ref<engine::Graphic> graphic;
    engine::Color defaultColor{1.f};
    std::vector<ColorKey> keys;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override { graphic.Remap(remap); }
};

// Shows, on a label, the text of the first listed key that is held.
class TextKeyIndicator : public engine::Cloneable<TextKeyIndicator> {
public:
    struct TextKey {
        engine::Key key;
        std::string text;
    };
    engine::Ref<engine::Text> label;
    std::string defaultText;
    std::vector<TextKey> keys;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override { label.Remap(remap); }
};
