/*
 * Runs button components on a fixed-step engine and checks their dimming, scaling, color blending
 * and fading at chosen moments. Each test adds one component to the node from Button() and
 * alternates direct calls such as Down() and Up() with Frames() or Seconds(). Time moves only in
 * those two helpers, so whatever is checked straight after a call happened inside that call.
 */
#include "app/ui/animated_buttons.h"

#include "app/look/ui_palette.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "look_fixture.h"

namespace {

class AnimatedButtonsTest : public LookTest {
  protected:
    engine::Node& Button() {
        engine::Node& n = engine::CreateNode("Button");
        n.AddComponent<engine::RectTransform>();
        engine::Node& c = n.AddChild("Content");
        c.AddComponent<engine::RectTransform>();
        c.AddComponent<engine::CanvasGroup>();
        return n;
    }
};

// The refused click is dropped, not kept for later, which is why the count after reactivation is 1
// and not 2.
TEST_F(AnimatedButtonsTest, AnInactiveButtonIsHalfSeenAndIgnoresPressesUntilActiveAgain) {
    engine::Node& n = Button();
    auto& b = n.AddComponent<UIButton>();
    b.content.Reset(n.Find("Content")->GetComponent<engine::CanvasGroup>());
    int clicks = 0;
    b.OnClick.Add([&] { ++clicks; });
    Frames(1);
    b.SetActive(false);
    EXPECT_EQ(b.content->alpha, 0.5f);
    b.Down();
    b.Click();
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(clicks, 0);
    b.SetActive(true);
    b.Down();
    b.Click();
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(clicks, 1);
}

// Three frames are 0.05 s, so the release comes early in the shrinking. The way back still takes
// between 0.2 s and 0.4 s, and it must land on exactly one.
TEST_F(AnimatedButtonsTest, ReleasingDuringTheDownScaleReturnsToOneInItsOwnTime) {
    engine::Node& n = Button();
    auto& b = n.AddComponent<AnimatedButton>();
    auto* content = n.Find("Content")->GetComponent<engine::RectTransform>();
    b.content.Reset(content);
    b.downScale = glm::vec3(0.8f);
    b.Down();
    Frames(3);
    EXPECT_LT(content->localScale().x, 1.f);
    b.Up();
    Seconds(0.2f);
    EXPECT_LT(content->localScale().x, 1.f);
    Seconds(0.2f);
    EXPECT_EQ(content->localScale(), glm::vec3(1.f));
}

// Unlike UIButton, it only looks inactive: the content dims to the same 0.5, but Click() still
// raises OnClick.
TEST_F(AnimatedButtonsTest, AFlashButtonStaysClickableWhileDimmed) {
    engine::Node& n = Button();
    auto& b = n.AddComponent<UIFlashButton>();
    b.content.Reset(n.Find("Content")->GetComponent<engine::CanvasGroup>());
    int clicks = 0;
    b.OnClick.Add([&] { ++clicks; });
    b.SetActive(false);
    b.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.content->alpha, 0.5f);
}

TEST_F(AnimatedButtonsTest, ASettingsRowDeepensWhileHeldAndFollowsTheScheme) {
    engine::Node& n = Button();
    auto& image = n.AddComponent<engine::UiImage>();
    auto& row = n.AddComponent<SettingsRowFlashButton>();
    Frames(1);
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Normal"));
    row.Down();
    Seconds(1.f);
    EXPECT_FALSE(row.isAnimationGoing());
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Pressed"));
    // No frame runs before the next check, so the row repaints inside SetColorScheme(), in the
    // pressed color because it is still held.
    UIPalette::SetColorScheme(UIPalette::kDark);
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Pressed", UIPalette::kDark));
    row.Up();
    Frames(1);
    EXPECT_TRUE(row.isAnimationGoing());
}

TEST_F(AnimatedButtonsTest, AColorBlendButtonRunsBetweenItsKeysAndRepaintsOnASchemeChange) {
    engine::Node& n = Button();
    auto& image = n.AddComponent<engine::UiImage>();
    engine::Node& l = n.AddChild("Label");
    l.AddComponent<engine::RectTransform>();
    auto& label = l.AddComponent<engine::Text>();
    auto& b = n.AddComponent<UIColorLeprButton>();
    b.image.Reset(&image);
    b.imageKeyNormal = "SettingsRow_Normal";
    b.imageKeyPressed = "SettingsRow_Pressed";
    b.text.Reset(&label);
    b.textKeyNormal = "Text";
    b.textKeyPressed = "Accent";
    b.ease = engine::Ease::Linear;
    int clicks = 0;
    b.onClick.Add([&] { ++clicks; });
    Frames(1);
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Normal"));
    EXPECT_EQ(label.color(), UIPalette::GetColor("Text"));
    b.Down();
    // With linear easing this lands near half way, so the whole blend takes about 0.25 s.
    // Seconds() rounds to whole frames, so the expected color is mixed from the factor read back,
    // not from 0.5.
    Seconds(0.125f);
    EXPECT_NEAR(b.factor(), 0.5f, 0.05f);
    const engine::Color half =
        glm::mix(UIPalette::GetColor("Text"), UIPalette::GetColor("Accent"), b.factor());
    EXPECT_NEAR(label.color().r, half.r, 1e-4f);
    EXPECT_NEAR(label.color().g, half.g, 1e-4f);
    Seconds(0.2f);
    EXPECT_EQ(b.factor(), 1.f);
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Pressed"));
    // The blend has ended, so the scheme change alone must make both graphics look up their
    // pressed keys again.
    UIPalette::SetColorScheme(UIPalette::kDark);
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Pressed", UIPalette::kDark));
    EXPECT_EQ(label.color(), UIPalette::GetColor("Accent", UIPalette::kDark));
    b.Up();
    b.Click();
    Seconds(0.3f);
    EXPECT_EQ(b.factor(), 0.f);
    EXPECT_EQ(label.color(), UIPalette::GetColor("Text", UIPalette::kDark));
    EXPECT_EQ(clicks, 1);
    // The factor is clamped: 4 becomes 1.
    b.SetFactor(4.f);
    EXPECT_EQ(b.factor(), 1.f);
}

// The fade in starts after a delay: five frames after the pointer enters, the content is still at
// zero.
TEST_F(AnimatedButtonsTest, AHiddenButtonShowsItsContentOnlyWhileThePointerIsOver) {
    engine::Node& n = Button();
    auto& b = n.AddComponent<HiddenButton>();
    auto* content = n.Find("Content")->GetComponent<engine::CanvasGroup>();
    b.content.Reset(content);
    Frames(1);
    EXPECT_EQ(content->alpha, 0.f);
    engine::PointerEventData pointer;
    b.OnPointerEnter(pointer);
    Seconds(0.08f);
    EXPECT_EQ(content->alpha, 0.f);
    Seconds(0.3f);
    EXPECT_EQ(content->alpha, 1.f);
    b.OnPointerExit(pointer);
    Seconds(0.1f);
    EXPECT_GT(content->alpha, 0.f);
    EXPECT_LT(content->alpha, 1.f);
    // Coming back mid-fade turns the fade round instead of finishing it.
    b.OnPointerEnter(pointer);
    Seconds(0.4f);
    EXPECT_EQ(content->alpha, 1.f);
    b.OnPointerExit(pointer);
    Seconds(0.3f);
    EXPECT_EQ(content->alpha, 0.f);
}

}  // namespace
