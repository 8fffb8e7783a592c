/*
 * Draws attention by looping or counted animations, and shows held keys on a graphic or label. The
 * looping effects chain themselves: when a sequence completes, its callback calls Blink again with
 * the next delay. The text blink passes a falling count along in the same way, while the flash
 * picture runs as a coroutine that switches its node on and off. The key indicators poll the input
 * every frame.
 */
#include "app/ui/attention_effects.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"

void UIButtonScaler::Blink(float delay) {
    // Blink is called both by OnEnable and by its own completion, so any earlier sequence is ended
    // before a new one is built.
    scaleTween_.Kill();
    auto& t = node().transform();
    auto scaleStep = [this, &t](float to, engine::Ease ease) {
        return Tweens()
            .To([&t] { return t.localScale().x; }, [&t](float s) { t.SetLocalScale(glm::vec3(s)); }, to, 0.3f)
            .Ease(ease);
    };
    auto sequence = Tweens().Sequence().AppendInterval(delay);
    // Each step lasts 0.3 s, so the scale goes 1, 1.05, 1.02, 1.05, 1 in 1.2 s. The glow peaks at
    // 0.1 together with both larger scales.
    const float scales[] = {1.05f, 1.02f, 1.05f, 1.f};
    const float glows[] = {0.1f, 0.f, 0.1f, 0.f};
    for (int i = 0; i < 4; ++i) {
        const auto ease = i % 2 == 0 ? engine::Ease::InCubic : engine::Ease::OutCubic;
        sequence.Append(scaleStep(scales[i], ease));
        // Join runs alongside the step appended last, so it has to follow that step's Append.
        if (auto* glow = canvasGroup.get()) sequence.Join(Tweens().To(glow->alpha, glows[i], 0.3f).Ease(ease));
    }
    // Repeats the pulse after a 3 s rest, until OnDisable kills the sequence.
    scaleTween_ = sequence.OnComplete([this] { Blink(3.f); });
}

void UIButtonScaler::OnDisable() {
    scaleTween_.Kill();
    // Killing a tween leaves the scale wherever it was, perhaps at 1.03, so the resting values are
    // put back by hand.
    node().transform().SetLocalScale(glm::vec3(1.f));
    if (auto* glow = canvasGroup.get()) glow->alpha = 0.f;
}

void UIButtonHighlighter::Start() {
    if (auto* g = canvasGroup.get()) g->alpha = 0.f;
    Blink(0.5f);
}

void UIButtonHighlighter::Blink(float delay) {
    auto* g = canvasGroup.get();
    if (!g) return;
    Tweens()
        .Sequence()
        .Append(Tweens().To(g->alpha, 0.2f, 0.85f).Delay(delay).Ease(engine::Ease::InCubic))
        .Append(Tweens().To(g->alpha, 0.f, 0.85f).Ease(engine::Ease::OutQuad))
        .OnComplete([this] {
            // Counted before NextDelay is asked: blinks 1 and 2 are followed by 0.5 s, blink 3 by
            // 3 s.
            ++num;
            Blink(NextDelay(num));
        });
}

void UIFlashBlinker::Start() {
    if (auto* f = flashImage.get()) f->node().SetActive(false);
}

void UIFlashBlinker::Blink(float delay) {
    // Two routines running at once would switch the same node against each other.
    blinkRoutine_.Stop();
    blinkRoutine_ = StartRoutine(BlinkRoutine(delay));
}

engine::Routine UIFlashBlinker::BlinkRoutine(float delay) {
    auto* flash = flashImage.get();
    if (!flash) co_return;
    // A routine stopped in mid-blink can leave the picture showing, so the new one hides it before
    // waiting.
    flash->node().SetActive(false);
    co_await engine::Seconds{delay};
    for (int i = 0; i < blinksCount; ++i) {
        flash->node().SetActive(true);
        co_await engine::Seconds{blinkDuration};
        flash->node().SetActive(false);
        // No pause after the last blink. With the defaults, the blinking takes 3 × 0.8 + 2 × 0.5 =
        // 3.4 s after the delay.
        if (i + 1 < blinksCount) co_await engine::Seconds{blinkInterval};
    }
}

void TextExtensions::SetAlpha(engine::Text& text, float alpha) {
    auto c = text.color();
    c.a = alpha;
    text.SetColor(c);
}

void TextExtensions::ForceCaretVisible(engine::InputField& inputField) {
    inputField.ActivateInputField();
    // Placing the caret where it stands restarts the blink in its visible half.
    inputField.SetCaretPosition(inputField.caretPosition());
}

void TextBlinkAnimator::Awake() {
    // Keeps the label invisible until the first Blink.
    if (auto* t = GetComponent<engine::Text>()) TextExtensions::SetAlpha(*t, 0.f);
}

void TextBlinkAnimator::Blink(float delay) { BlinkOnce(kBlinks, delay); }

void TextBlinkAnimator::BlinkOnce(int left, float delay) {
    auto* text = GetComponent<engine::Text>();
    // The chain ends here: counts 3, 2 and 1 each blink for 1 s, with 0.3 s between them, and 0
    // returns.
    if (!text || left <= 0) return;
    auto get = [text] { return text->color().a; };
    auto set = [text](float a) { TextExtensions::SetAlpha(*text, a); };
    tween_ = Tweens()
                 .Sequence()
                 .Append(Tweens().To(get, set, 1.f, 0.5f).Delay(delay).Ease(engine::Ease::OutCubic).Unscaled())
                 .Append(Tweens().To(get, set, 0.f, 0.5f).Ease(engine::Ease::InCubic).Unscaled())
                 .Unscaled()
                 .OnComplete([this, left] { BlinkOnce(left - 1, 0.3f); });
}

void ColorKeyIndicator::Update() {
    auto* g = graphic.get();
    if (!g) return;
    const auto& input = engine::Engine::Get().input();
    // List order is priority: with several keys held, the earliest entry wins.
    for (const auto& entry : keys) {
        if (input.GetKey(entry.key)) {
            g->SetColor(entry.color);
            return;
        }
    }
    g->SetColor(defaultColor);
}

void TextKeyIndicator::Update() {
    auto* l = label.get();
    if (!l) return;
    const auto& input = engine::Engine::Get().input();
    for (const auto& entry : keys) {
        if (input.GetKey(entry.key)) {
            l->SetText(entry.text);
            return;
        }
    }
    l->SetText(defaultText);
}
