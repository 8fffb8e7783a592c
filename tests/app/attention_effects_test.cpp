/*
 * Follows blinking, pulsing and key-driven effects through time. Some are checked just before and
 * after an expected change; the label and the scaler are sampled on every frame and the samples
 * searched for peaks. Times count from the call or activation that starts an effect, so changing
 * one wait shifts the checks after it.
 */
#include "app/ui/attention_effects.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "look_fixture.h"

namespace {

using AttentionEffectsTest = LookTest;

// The argument counts blinks from 1, and a multiple of 3 gives the long rest: here 3 and 6.
TEST_F(AttentionEffectsTest, HighlightsRestLongerAfterEveryThirdBlink) {
    std::vector<float> delays;
    for (int n = 1; n <= 6; ++n) delays.push_back(UIButtonHighlighter::NextDelay(n));
    EXPECT_EQ(delays, (std::vector<float>{0.5f, 0.5f, 3.f, 0.5f, 0.5f, 3.f}));
}

TEST_F(AttentionEffectsTest, AFlashBlinkerCalledAgainRestartsFromHidden) {
    engine::Node& n = engine::CreateNode("Blinker");
    engine::Node& flash = n.AddChild("Flash");
    flash.AddComponent<engine::RectTransform>();
    auto& image = flash.AddComponent<engine::UiImage>();
    auto& blinker = n.AddComponent<UIFlashBlinker>();
    blinker.flashImage.Reset(&image);
    Frames(1);
    EXPECT_FALSE(flash.activeSelf());
    blinker.Blink(0.f);
    Seconds(0.2f);
    EXPECT_TRUE(flash.activeSelf());
    // The second call hides the flash before any frame runs and starts its own 0.5 s wait. A first
    // run still going would show it at the check 0.4 s later.
    blinker.Blink(0.5f);
    EXPECT_FALSE(flash.activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(flash.activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(flash.activeSelf());
    // Three stretches of 0.8 s with two of 0.5 s between them, and 0.2 s to spare.
    Seconds(0.8f + 0.5f + 0.8f + 0.5f + 0.8f + 0.2f);
    EXPECT_FALSE(flash.activeSelf());
}

TEST_F(AttentionEffectsTest, ALabelBlinksThreeTimesAndEndsUnseen) {
    engine::Node& n = engine::CreateNode("Label");
    n.AddComponent<engine::RectTransform>();
    auto& text = n.AddComponent<engine::Text>();
    auto& blink = n.AddComponent<TextBlinkAnimator>();
    EXPECT_EQ(text.color().a, 0.f);
    blink.Blink(0.f);
    int peaks = 0;
    bool rising = false;
    float last = 0.f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float a = text.color().a;
        // A peak is counted on a falling frame that directly follows a rising one. An unchanged
        // frame clears rising, so the rest at zero adds nothing.
        if (a < last && rising) ++peaks;
        rising = a > last;
        last = a;
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_NEAR(text.color().a, 0.f, 1e-4f);
}

TEST_F(AttentionEffectsTest, AScalerPulsesTwiceThenRestsThreeSecondsUntilDisabled) {
    engine::Node& n = engine::CreateNode("Button");
    n.AddComponent<engine::RectTransform>();
    engine::Node& g = n.AddChild("Glow");
    g.AddComponent<engine::RectTransform>();
    auto& glow = g.AddComponent<engine::CanvasGroup>();
    glow.alpha = 0.f;
    auto& scaler = n.AddComponent<UIButtonScaler>();
    scaler.canvasGroup.Reset(&glow);
    // Enabled before the glow was known: disable and enable again to start with it.
    n.SetActive(false);
    n.SetActive(true);
    // The scale and glow of every frame over five and a half seconds.
    std::vector<float> scales, glows;
    for (int i = 0; i < static_cast<int>(5.5f / kStep); ++i) {
        Frames(1);
        scales.push_back(n.transform().localScale().x);
        glows.push_back(glow.alpha);
    }
    auto frame = [](float seconds) { return static_cast<std::size_t>(seconds / kStep); };
    auto peak = [&](const std::vector<float>& v, float from, float to) {
        return std::max_element(v.begin() + frame(from), v.begin() + frame(to));
    };
    // Sample i is taken after frame i + 1, hence the added one: index 47 is 48 / 60 = 0.8 s. It
    // measures from the start of scales, so it takes no iterator into glows.
    auto at = [&](std::vector<float>::const_iterator it) {
        return static_cast<float>(it - scales.cbegin() + 1) * kStep;
    };
    for (std::size_t i = 0; i < frame(0.5f); ++i) EXPECT_EQ(scales[i], 1.f) << i;
    // The scale peaks at 0.8 s, dips only to 1.02 and peaks again at 1.4 s. The two search ranges
    // do not overlap, so each finds its own maximum.
    auto first = peak(scales, 0.5f, 1.1f), second = peak(scales, 1.15f, 1.6f);
    EXPECT_NEAR(*first, 1.05f, 1e-3f);
    EXPECT_NEAR(at(first), 0.8f, 2 * kStep);
    EXPECT_NEAR(*second, 1.05f, 1e-3f);
    EXPECT_NEAR(at(second), 1.4f, 2 * kStep);
    EXPECT_NEAR(*std::min_element(scales.begin() + frame(0.9f), scales.begin() + frame(1.3f)),
                1.02f, 1e-3f);
    EXPECT_NEAR(*peak(glows, 0.5f, 1.1f), 0.1f, 1e-3f);
    // Three seconds of rest after the double pulse ends at 1.7 s, then the next one.
    for (std::size_t i = frame(1.75f); i < frame(4.65f); ++i)
        EXPECT_NEAR(scales[i], 1.f, 1e-4f) << i;
    // A cycle is 1.2 s of pulsing and 3 s of rest, so the peak at 0.8 s returns 4.2 s later, at
    // 5.0 s.
    auto next = peak(scales, 4.65f, 5.3f);
    EXPECT_NEAR(*next, 1.05f, 1e-3f);
    EXPECT_NEAR(at(next), 5.f, 2 * kStep);
    // About 5.6 s in, the second peak of the next pulse is due (1.4 + 4.2). Disabling there must
    // reset scale and glow without another frame.
    Seconds(0.1f);
    n.SetActive(false);
    EXPECT_EQ(n.transform().localScale().x, 1.f);
    EXPECT_EQ(glow.alpha, 0.f);
}

TEST_F(AttentionEffectsTest, KeyIndicatorsShowTheFirstHeldKeyElseTheirDefault) {
    engine::Node& n = engine::CreateNode("Indicator");
    n.AddComponent<engine::RectTransform>();
    auto& image = n.AddComponent<engine::UiImage>();
    auto& colors = n.AddComponent<ColorKeyIndicator>();
    colors.graphic.Reset(&image);
    const engine::Color red{1.f, 0.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
    // The order of the list is the priority: Left Alt stands first, so it wins while both are held
    // although Left Shift went down earlier.
    colors.keys = {{engine::Key::LeftAlt, red}, {engine::Key::LeftShift, blue}};
    engine::Node& l = engine::CreateNode("Label");
    l.AddComponent<engine::RectTransform>();
    auto& label = l.AddComponent<engine::Text>();
    auto& texts = l.AddComponent<TextKeyIndicator>();
    texts.label.Reset(&label);
    texts.defaultText = "touch";
    texts.keys = {{engine::Key::LeftAlt, "pinch"}, {engine::Key::LeftShift, "pan"}};
    auto key = [&](engine::Key k, bool down) {
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        e.key = k;
        engine_->input().Inject(e);
        Frames(1);
    };
    Frames(1);
    EXPECT_EQ(image.color(), engine::Color(1.f));
    EXPECT_EQ(label.text(), "touch");
    key(engine::Key::LeftShift, true);
    EXPECT_EQ(image.color(), blue);
    EXPECT_EQ(label.text(), "pan");
    key(engine::Key::LeftAlt, true);
    EXPECT_EQ(image.color(), red);
    EXPECT_EQ(label.text(), "pinch");
    key(engine::Key::LeftAlt, false);
    key(engine::Key::LeftShift, false);
    EXPECT_EQ(image.color(), engine::Color(1.f));
    EXPECT_EQ(label.text(), "touch");
}

}  // namespace
