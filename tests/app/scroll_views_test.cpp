/*
 * Checks the arithmetic behind scroll positions and the events of a list that is switched off
 * during a drag. MakeList gives each test a 500 by 500 canvas with a viewport filling it, so the
 * scroll range is the content height minus 500.
 */
#include "app/ui/scroll_views.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "look_fixture.h"

namespace {

class ScrollViewsTest : public LookTest {
protected:
    template <class S>
    S& MakeList(float contentHeight) {
        engine::Node& root = engine::CreateNode("Canvas");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({500.f, 500.f});
        root.AddComponent<engine::Canvas>();
        engine::Node& viewport = root.AddChild("Viewport");
        auto& vrt = viewport.AddComponent<engine::RectTransform>();
        vrt.StretchToParent();
        auto& content = viewport.AddChild("Content").AddComponent<engine::RectTransform>();
        // The content hangs from the viewport's top edge at full width; the width delta of 0 adds
        // nothing to it.
        content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content.SetPivot({0.5f, 1.f});
        content.SetSizeDelta({0.f, contentHeight});
        auto& scroll = viewport.AddComponent<S>();
        scroll.horizontal = false;
        scroll.SetViewport(&vrt);
        scroll.SetContent(&content);
        return scroll;
    }
};

TEST_F(ScrollViewsTest, SnappingPicksTheNearestWholeItemWithHalvesRoundingDown) {
    // With items of 100, 250 is exactly 2.5 items and gives 2, while 251 gives 3. Negative
    // positions stop at 0: -70 would otherwise round to -1.
    for (auto [y, k] : {std::pair{250.f, 2}, {251.f, 3}, {0.f, 0}, {49.f, 0}, {51.f, 1}, {-30.f, 0}, {-70.f, 0}})
        EXPECT_EQ(ScrollRectSnap::NearestItem(y, 100.f), k) << y;
}

TEST_F(ScrollViewsTest, ScrollingToAPositionShowsTheTopAndNeverDividesByZero) {
    auto& tall = MakeList<SmoothedScrollRect>(1500.f);
    ScrollRectExtensions::SetVerticalScrollToPosition(tall, 0.f);
    EXPECT_FLOAT_EQ(tall.verticalNormalizedPosition(), 1.f);
    // The range is 1500 - 500 = 1000, so 500 is halfway. The normalized position counts down from
    // 1 at the top: 1 - 500 / 1000 = 0.5.
    ScrollRectExtensions::SetVerticalScrollToPosition(tall, 500.f);
    EXPECT_NEAR(tall.verticalNormalizedPosition(), 0.5f, 1e-4f);

    // Content as tall as the viewport leaves a range of 0, which must not be used as a divisor.
    auto& exact = MakeList<SmoothedScrollRect>(500.f);
    ScrollRectExtensions::SetVerticalScrollToPosition(exact, 120.f);
    EXPECT_TRUE(std::isfinite(exact.verticalNormalizedPosition()));
    auto& snap = exact.node().AddComponent<ScrollRectSnap>();
    snap.itemHeight = 500.f;
    // Item 3 would lie 1500 down, but with nothing to scroll the target stays at the top, 1.
    EXPECT_EQ(snap.TargetFor(3), 1.f);
}

TEST_F(ScrollViewsTest, AListWithEventsReportsBeingSwitchedOffAndThenStaysQuiet) {
    auto& list = MakeList<ScrollRectWithEvents>(1500.f);
    std::vector<std::string> seen;
    list.OnEnableStateChaged.Add([&](bool on) { seen.push_back(on ? "on" : "off"); });
    list.OnDragStart.Add([&] { seen.push_back("start"); });
    engine::PointerEventData e;
    list.OnBeginDrag(e);
    // Switching off in mid-drag reports "off" once, and the late end of the drag adds nothing.
    list.SetEnabled(false);
    list.OnEndDrag(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "off"}));
}

}  // namespace
