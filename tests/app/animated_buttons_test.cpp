#include "app/ui/animated_buttons.h"

#include "app/look/ui_palette.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
    UIPalette::SetColorScheme(UIPalette::kDark);
    EXPECT_EQ(image.color(), UIPalette::GetColor("SettingsRow_Pressed", UIPalette::kDark));
    row.Up();
    Frames(1);
    EXPECT_TRUE(row.isAnimationGoing());
}

}  // namespace
