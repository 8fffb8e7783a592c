#include "app/ui/attention_effects.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "look_fixture.h"

namespace {

using AttentionEffectsTest = LookTest;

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
    blinker.Blink(0.5f);
    EXPECT_FALSE(flash.activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(flash.activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(flash.activeSelf());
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
        if (a < last && rising) ++peaks;
        rising = a > last;
        last = a;
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_NEAR(text.color().a, 0.f, 1e-4f);
}

}  // namespace
