#include "engine/ui/scroll_rect.h"

#include "engine/ui/mask.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class ScrollRectTest : public UiTest {
protected:
    // A vertical list: an 800 high view over 2000 of content, its top showing.
    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        UiImage& view = Panel(canvas.node(), "view", {1000, 800});
        view.node().AddComponent<RectMask2D>();
        scroll = &view.node().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &Box(view.node(), "content", {0, 2000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        scroll->OnValueChanged.Add([this](glm::vec2 p) { positions.push_back(p.y); });
        Frame();
        centre = view.rectTransform().worldRect().center();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    glm::vec2 centre{0.f};
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionIsOneAtTheTopAndSettable) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->anchoredPosition().y, 1200.f, 1e-3f);  // the bottom shows
    EXPECT_NEAR(positions.back(), 0.f, 1e-4f);                  // raised at once
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.f, 1e-3f);

    // Content shorter than the view has nowhere to go, and no NaN either.
    content->SetSizeDelta({0, 300});
    const float p = scroll->verticalNormalizedPosition();
    EXPECT_TRUE(p == 0.f || p == 1.f);
    scroll->SetVerticalNormalizedPosition(0.3f);
    EXPECT_TRUE(std::isfinite(content->anchoredPosition().y));
}

TEST_F(ScrollRectTest, OverPullGoesPastOneAndSpringsBack) {
    // Pull down at the top: the list stretches less than the finger moves.
    Drag(centre, centre - glm::vec2(0, 300), 5, false);
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -300.f);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1.f);
    Up(centre - glm::vec2(0, 300));
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-3f);
}

TEST_F(ScrollRectTest, AFlingCoastsWithReadableVelocityAndStops) {
    // A quick upward swipe: 50 units a frame at 64 frames a second.
    Drag(centre, centre + glm::vec2(0, 300), 6);
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 1000.f);  // units per second
    const float y0 = content->anchoredPosition().y;
    Frame();
    const float v1 = scroll->velocity().y;
    EXPECT_LT(v1, v0);
    EXPECT_GT(content->anchoredPosition().y, y0);  // still coasting

    // Velocity can be written (a throw multiplier) and stopped.
    scroll->SetVelocity({0, 2 * v1});
    Frame();
    EXPECT_GT(scroll->velocity().y, v1);
    scroll->StopMovement();
    const float y1 = content->anchoredPosition().y;
    Frame();
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.f));
    EXPECT_NEAR(content->anchoredPosition().y, y1, 1e-4f);

    // A press on a moving list stops it (the velocity is read before, at finger down).
    scroll->SetVelocity({0, 800});
    Down(centre);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.f));
    Up(centre);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheListUnderThePointer) {
    ui().ProcessScroll(centre, {0, -2});  // towards the user: further down the list
    EXPECT_GT(content->anchoredPosition().y, 0.f);
    const float y = content->anchoredPosition().y;
    ui().ProcessScroll({5, 5}, {0, -2});  // not over the list
    EXPECT_EQ(content->anchoredPosition().y, y);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesTheList) {
    UiImage& barImg = Panel(scroll->node(), "bar", {20, 800}, {490, 0});
    auto& bar = barImg.node().AddComponent<Scrollbar>();
    bar.direction = SlideDirection::BottomToTop;
    UiImage& handle = Panel(barImg.node(), "handle", {0, 0});
    handle.rectTransform().StretchToParent();
    bar.SetHandleRect(&handle.rectTransform());
    scroll->SetVerticalScrollbar(&bar);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(bar.value(), 0.25f, 1e-3f);
    EXPECT_NEAR(bar.size(), 800.f / 2000.f, 1e-3f);
    bar.SetValue(1.f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-2f);
}

}  // namespace
}  // namespace engine::test
