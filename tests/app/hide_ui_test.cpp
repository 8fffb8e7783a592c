/*
 * Checks a static switch that hides marked panels and a scrollbar that shows itself while its list
 * is dragged. Both are judged by the alpha of a CanvasGroup. The switch acts at once, the
 * scrollbar over time.
 */
#include "app/ui/hide_ui.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "look_fixture.h"

namespace {

using HideUITest = LookTest;

TEST_F(HideUITest, TheSwitchHidesMarkedPartsAndRaisesOnlyOnAChange) {
    engine::Node& n = engine::CreateNode("Panel");
    auto& group = n.AddComponent<engine::CanvasGroup>();
    n.AddComponent<HideUI>();
    Frames(1);
    EXPECT_EQ(group.alpha, 1.f);
    // The switch is a state, not a count: one call with false undoes both of these. It leaves
    // interactable alone.
    HideUI::SetHide(true);
    HideUI::SetHide(true);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_TRUE(group.interactable);
    HideUI::SetHide(false);
    EXPECT_EQ(group.alpha, 1.f);
}

TEST_F(HideUITest, AScrollbarStaysFiveSecondsAfterTheLastDragAndIsGoneHalfASecondLater) {
    engine::Node& root = engine::CreateNode("List");
    root.AddComponent<engine::RectTransform>();
    auto& list = root.AddComponent<ScrollRectWithEvents>();
    engine::Node& barNode = root.AddChild("Bar");
    barNode.AddComponent<engine::RectTransform>();
    auto& group = barNode.AddComponent<engine::CanvasGroup>();
    auto& bar = barNode.AddComponent<ScrollbarWithEvents>();
    auto& hideable = root.AddComponent<HideableScrollbar>();
    hideable.scrollRect.Reset(&list);
    hideable.scrollbar.Reset(&bar);
    hideable.canvasGroup.Reset(&group);
    Frames(1);
    EXPECT_EQ(group.alpha, 0.f);
    engine::PointerEventData e;
    list.OnBeginDrag(e);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(group.interactable);
    list.OnEndDrag(e);
    // Five seconds of rest and half a second of fade make 5.5 s: 4.9 s is still inside the rest,
    // 5.6 s just past the fade.
    Seconds(4.9f);
    EXPECT_EQ(group.alpha, 1.f);
    Seconds(0.7f);
    EXPECT_NEAR(group.alpha, 0.f, 1e-4f);
    EXPECT_FALSE(group.interactable);
}

}  // namespace
