// The coloring screen's feedback: the pooled splash effects, the message
// that asks for a palette entry, and the debug click-sound choice.

#include "../win/win_fixture.h"
#include "coloring/feedback/hc_coloring_sound.h"
#include "coloring/feedback/hc_message.h"
#include "coloring/feedback/hc_splash_effect.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/support/listening.h"

namespace {

using win_testing::WinTest;

// Pooled effects, a timed message and a static sound setting are stepped through frames or timed
// waits, then checked through their fields and child nodes. The splash test drains a pool and sees
// it refill; the message test restarts a stay, then cancels one. The sound settings are static and
// outlive a test, so that test resets them before its first step and after its last.
TEST_F(WinTest, SplashEffectsComeFromAPoolThatGrowsWhenAllArePlaying) {
    engine::Node& holder = canvas->node().AddChild("Splashes");
    engine::Node& source = holder.AddChild("Splash");
    source.AddComponent<HCSplashEffect>();
    auto& controller = holder.AddComponent<HCSplashEffectController>();
    controller.sourceEffect = source;
    Frames(1);
    ASSERT_EQ(controller.freeEfects.size(), 10u);
    EXPECT_FALSE(source.activeSelf());
    // Ten effects are free, so the eleventh call, i = 10, finds none and adds Splash_10 at x = 100
    // + 10 = 110.
    for (int i = 0; i < 11; ++i) controller.Show({100.f + i, 200.f});
    EXPECT_TRUE(controller.freeEfects.empty());
    ASSERT_NE(holder.Find("Splash_10"), nullptr);
    EXPECT_TRUE(holder.Find("Splash_10")->activeSelf());
    EXPECT_EQ(holder.Find("Splash_10")->transform().position(), glm::vec3(110.f, 200.f, 0.f));
    Seconds(0.4f);
    // The added effect joins the pool when it finishes, so 11 are free, not the initial 10.
    EXPECT_EQ(controller.freeEfects.size(), 11u);
    EXPECT_FALSE(holder.Find("Splash_0")->activeSelf());
    EXPECT_EQ(holder.Find("Splash_11"), nullptr);
}

TEST_F(WinTest, TheMessageStaysTwoSecondsAfterItsLastShowAndHideLeavesItActive) {
    engine::Node& n = canvas->node().AddChild("Message");
    auto& message = n.AddComponent<HCMessage>();
    auto& content = n.AddChild("Content").AddComponent<engine::CanvasGroup>();
    message.content = content;
    Frames(1);
    EXPECT_FALSE(content.node().activeSelf());
    message.Show();
    RealSeconds(1.5f);
    message.Show();
    // Now 3.4 s after the first show but 1.9 s after the second, so a stay counted from the first
    // would be over.
    RealSeconds(1.9f);
    EXPECT_FLOAT_EQ(content.alpha, 1.f) << "the second show restarted the stay";
    RealSeconds(1.3f);
    EXPECT_FALSE(content.node().activeSelf());

    message.Show();
    RealSeconds(0.2f);
    message.Hide();
    RealSeconds(0.6f);
    EXPECT_FLOAT_EQ(content.alpha, 0.f);
    EXPECT_TRUE(content.node().activeSelf());
    // This reaches 2.8 s after the last show, past the point where a stay still running would end.
    RealSeconds(2.f);
    EXPECT_TRUE(content.node().activeSelf()) << "the stopped stay does not fade or hide it again";
}

TEST_F(WinTest, TheClickSoundIndexIsClampedAndNamesAClipOnlyBelowTheCount) {
    HCColoringSound::Reset();
    const int count = static_cast<int>(HCColoringSound::soundsList().size());
    HCColoringSound::SetSoundIndex(-3);
    EXPECT_EQ(HCColoringSound::soundIndex(), 0);
    HCColoringSound::SetSoundIndex(count + 5);
    // The upper bound is the count itself, one past the last clip, which is why the name is empty.
    EXPECT_EQ(HCColoringSound::soundIndex(), count);
    EXPECT_EQ(HCColoringSound::soundName(), "");
    int changes = 0;
    const engine::testing::Listening listening1(HCColoringSound::OnSoundStateChange, [&] { ++changes; }, nullptr);
    HCColoringSound::SetEnableSound(true);
    // Repeating the current value raises no event.
    HCColoringSound::SetEnableSound(true);
    EXPECT_EQ(changes, 1);
    // Debug mode is never on, so the selector stays hidden.
    engine::Node& n = canvas->node().AddChild("Selector");
    auto& selector = n.AddComponent<HCSoundSelector>();
    selector.canvasGroup = n.AddComponent<engine::CanvasGroup>();
    Frames(1);
    EXPECT_FLOAT_EQ(selector.canvasGroup->alpha, 0.f);
    EXPECT_FALSE(selector.canvasGroup->interactable);
    HCColoringSound::Reset();
}

}  // namespace
