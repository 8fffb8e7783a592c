/*
 * Drives the header that slides away above a scrolling list, checking its sizes, its drag and its
 * snap. The fixture wires a header, a list view and a scroll rect together, then parks the list at
 * its middle, because a list at its top forces the header open. Tests feed drag calls in the order
 * start, move, stop and run frames of 1/64 s for the snap to finish. An offset of 0 means open and
 * maxOffset means shut.
 */
#include "levels/level_list_header.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine;

class LevelListHeaderTest : public engine::test::UiTest {
  protected:
    LevelListHeaderTest() {
        Canvas& canvas = MakeCanvas();
        RectTransform& headerRect = Box(canvas.node(), "Header", {1125.f, 223.f});
        RectTransform& view = Box(canvas.node(), "List", {1125.f, 1500.f});
        scroll = &view.node().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        RectTransform& content = Box(view.node(), "Content", {1125.f, 6000.f});
        // The content hangs from its top edge, so its 6000 units run downward past the 1500 of the
        // view and leave room to scroll.
        content.SetPivot({0.5f, 1.f});
        scroll->SetViewport(&view);
        scroll->SetContent(&content);
        header = &canvas.node().AddComponent<LevelListHeader>();
        header->header = &headerRect;
        header->levelList = &view;
        header->scrollRect = scroll;
        Frame();
        scroll->SetVerticalNormalizedPosition(0.5f);
        Frames(30);  // the header came back open when the list started at its top
    }
    // Sends the distance in equal steps, then runs 20 frames, about 0.31 s, so the offset read
    // afterwards is the settled one.
    void DragBy(float total, int steps = 4) {
        header->OnStartDrag();
        for (int i = 0; i < steps; ++i) header->OnScrollDrag(total / static_cast<float>(steps));
        header->OnStopDrag();
        Frames(20);
    }
    ScrollRect* scroll = nullptr;
    LevelListHeader* header = nullptr;
};

TEST_F(LevelListHeaderTest, TakesItsHeightFromTheSafeArea) {
    // With the full height available the header is 223 high; 100 units less bring it to 150. In
    // both cases headerHeight is 128 more and maxOffset 12 less: 351 and 211, then 278 and 138.
    header->OnAreaChanged({0.f, 0.f, 1125.f, 2000.f}, 2000.f);
    EXPECT_FLOAT_EQ(header->header->height(), 223.f);
    EXPECT_FLOAT_EQ(header->headerHeight(), 351.f);
    EXPECT_FLOAT_EQ(header->maxOffset(), 211.f);
    header->OnAreaChanged({0.f, 0.f, 1125.f, 1900.f}, 2000.f);
    EXPECT_FLOAT_EQ(header->header->height(), 150.f);
    EXPECT_FLOAT_EQ(header->headerHeight(), 278.f);
    EXPECT_FLOAT_EQ(header->maxOffset(), 138.f);
}

// The distance needed depends on the starting side: from open, a third of the way falls back and
// 0.6 shuts; from shut, a tenth falls back and a quarter already opens.
TEST_F(LevelListHeaderTest, SnapsOpenOrShutByHowFarTheFingerWent) {
    const float m = header->maxOffset();
    DragBy(m / 3.f);
    EXPECT_FLOAT_EQ(header->headerOffset(), 0.f);
    DragBy(m * 0.6f);
    EXPECT_FLOAT_EQ(header->headerOffset(), m);
    EXPECT_FLOAT_EQ(header->header->anchoredPosition().y, m);
    // The list's top edge follows the header, so shutting the header gives the list more height.
    EXPECT_FLOAT_EQ(header->levelList->offsetMax().y, m - header->headerHeight());
    DragBy(-m / 10.f);
    EXPECT_FLOAT_EQ(header->headerOffset(), m);
    DragBy(-m / 4.f);
    EXPECT_FLOAT_EQ(header->headerOffset(), 0.f);
}

TEST_F(LevelListHeaderTest, ADragStopsARunningSnapAndTheTopAlwaysOpens) {
    const float m = header->maxOffset();
    header->OnStartDrag();
    header->OnScrollDrag(m * 0.8f);
    header->OnStopDrag();
    Frames(3);  // the snap shut is under way
    header->OnStartDrag();
    // Taken after the new drag began: if the old snap were still running, the 20 frames below
    // would carry the offset away from it.
    const float held = header->headerOffset();
    Frames(20);
    EXPECT_FLOAT_EQ(header->headerOffset(), held);
    header->OnScrollDrag(-10.f);
    EXPECT_FLOAT_EQ(header->headerOffset(), held - 10.f);
    // Reaching the top overrides the snap by distance, so the header opens on release.
    scroll->SetVerticalNormalizedPosition(1.f);
    header->OnStopDrag();
    Frames(20);
    EXPECT_FLOAT_EQ(header->headerOffset(), 0.f);
}

TEST_F(LevelListHeaderTest, DisablingTheListOpensTheHeaderWithinATenthOfASecond) {
    // 500 is more than the header can travel, so the offset stops at its maximum.
    header->SlideHeader(500.f);
    EXPECT_FLOAT_EQ(header->headerOffset(), header->maxOffset());
    header->OnScrollRectEnableChanged(false);
    Frames(7);  // 7/64 s
    EXPECT_FLOAT_EQ(header->headerOffset(), 0.f);
}

}  // namespace
