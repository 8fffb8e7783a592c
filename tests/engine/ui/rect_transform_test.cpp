/*
 * Checks how a rectangle's size and place are worked out from its parent, its anchors, its pivot
 * and its offsets, and when a change of size is reported. The tests build small trees with the
 * fixture's `MakeCanvas` and `Box`, change a value and read the result back. Geometry is mostly
 * read straight after the setter, with no `Frame()` between, so a getter that waited for layout
 * would fail here. `Frame()` matters in the notification tests, because children hear of a
 * parent's new size in the layout step.
 */
#include "engine/core/transform.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using RectTransformTest = UiTest;

// The cases fill this by position, so the order of the fields is part of the table: swapping two
// vectors would still compile.
struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;  // parent is 400 x 200 with its lower left corner at (100, 100)
};

// Size is the span between the anchors plus `sizeDelta`. The anchored position then runs from the
// anchor point to the pivot.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = Box(canvas.node(), "parent", {400, 200});
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.SetAnchoredPosition({100, 100});

    // Two cases traced: "stretched with insets" spans the whole parent, so 400 - 20 = 380 wide and
    // 200 - 40 = 160 high, centred at (300, 200), which puts its corner at (110, 120). "right edge
    // strip" has both x anchors at 500; its pivot sits at 500 - 5 = 495 on its own right edge, so
    // x = 495 - 60 = 435.
    const RectCase cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {275, 190, 50, 20}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {110, 120, 380, 160}},
        {"top-left pivot at the top-left anchor",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {30, 40},
         {110, 250, 30, 40}},
        {"right edge strip", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {60, 0}, {435, 100, 60, 200}},
        {"bottom half, moved up",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 10},
         {0, 0},
         {100, 110, 400, 100}},
    };
    for (const auto& c : cases) {
        RectTransform& rt = Box(parent.node(), c.what, {0, 0});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        const Rect w = rt.worldRect();
        EXPECT_NEAR(w.x, c.expectedWorld.x, 1e-3f) << c.what;
        EXPECT_NEAR(w.y, c.expectedWorld.y, 1e-3f) << c.what;
        EXPECT_NEAR(w.width, c.expectedWorld.width, 1e-3f) << c.what;
        EXPECT_NEAR(w.height, c.expectedWorld.height, 1e-3f) << c.what;
    }
}

TEST_F(RectTransformTest, SizeIsCurrentTheMomentAnOffsetIsSet) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = Box(canvas.node(), "parent", {400, 200});
    RectTransform& rt = Box(parent.node(), "child", {0, 0});
    rt.StretchToParent();
    EXPECT_EQ(rt.size(), glm::vec2(400, 200));

    // Moving the lower left corner in by (10, 20) leaves the upper right one in place: 400 - 10 =
    // 390, 200 - 20 = 180.
    rt.SetOffsetMin({10, 20});
    EXPECT_EQ(rt.size(), glm::vec2(390, 180));
    rt.SetOffsetMax({-30, -5});
    EXPECT_EQ(rt.size(), glm::vec2(360, 175));
    EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(-30, -5));

    // A parent's change reaches the child without a frame in between.
    parent.SetSizeDelta({500, 300});
    // The offsets stay and the size follows: 500 - 10 - 30 = 460, 300 - 20 - 5 = 275.
    EXPECT_EQ(rt.size(), glm::vec2(460, 275));
    // Corners 0 and 1 share the left edge, and corner 2 lies on the right one.
    const auto corners = rt.worldCorners();
    EXPECT_NEAR(corners[0].x - corners[1].x, 0.f, 1e-4f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 460.f, 1e-3f);
}

TEST_F(RectTransformTest, ResizeIsAnnouncedAtOnceForItselfAndInLayoutForChildren) {
    struct Listener : Cloneable<Listener> {
        int resized = 0;
        void OnRectResized() override { ++resized; }
    };
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = Box(canvas.node(), "parent", {400, 200});
    RectTransform& child = Box(parent.node(), "child", {0, 0});
    child.StretchToParent();
    auto& parentHook = parent.node().AddComponent<Listener>();
    auto& childHook = child.node().AddComponent<Listener>();
    int events = 0;
    child.OnSizeChanged.Add([&](RectTransform&) { ++events; });
    // Settles the layout first, since the counts below are compared with exact totals.
    Frame();

    parent.SetSizeDelta({300, 200});
    EXPECT_EQ(parentHook.resized, 1);
    EXPECT_EQ(childHook.resized, 0);
    Frame();
    EXPECT_EQ(childHook.resized, 1);
    EXPECT_EQ(events, 1);

    parent.SetAnchoredPosition({50, 50});  // a move is no resize
    Frame();
    EXPECT_EQ(parentHook.resized, 1);
    EXPECT_EQ(childHook.resized, 1);
}

TEST_F(RectTransformTest, ChildrenLaterInTheLayoutStepHearTheSizesAHandlerSetEarlierInIt) {
    // The first child's handler resizes the parent again, while the layout step is between
    // the two children: the second hears the size its parent has then, once.
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = Box(canvas.node(), "parent", {400, 200});
    RectTransform& first = Box(parent.node(), "first", {0, 0});
    RectTransform& second = Box(parent.node(), "second", {0, 0});
    first.StretchToParent();
    second.StretchToParent();
    // Runs before the handlers are attached, so that `heard` holds nothing from the initial
    // layout.
    Frame();
    first.OnSizeChanged.Add([&](RectTransform& r) {
        // The limit ends the chain: 300 is below 350 and triggers the resize, 360 is not.
        if (r.size().x < 350.f) parent.SetSizeDelta({360, 180});
    });
    std::vector<glm::vec2> heard;
    second.OnSizeChanged.Add([&](RectTransform& r) { heard.push_back(r.size()); });

    parent.SetSizeDelta({300, 150});
    Frame();
    EXPECT_EQ(parent.size(), glm::vec2(360, 180));
    EXPECT_EQ(first.size(), glm::vec2(360, 180));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], glm::vec2(360, 180));
}

TEST_F(RectTransformTest, TransformMovesAndReparentingKeepTheRectangleConsistent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& a = Box(canvas.node(), "a", {400, 400}, {-200, 0});
    RectTransform& b = Box(canvas.node(), "b", {200, 200}, {300, 0});
    RectTransform& item = Box(a.node(), "item", {50, 50});
    item.SetAnchors({0, 0}, {0, 0});

    // Moving the node directly moves its pivot; the anchored position follows.
    item.node().transform().SetLocalPosition({-150, -150, 0});
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(50, 50));

    // A tween or a script scaling and turning the node: corners follow.
    item.SetLocalScale({2, 2, 1});
    item.SetLocalRotationZ(90.f);
    // A 50 unit square at scale 2 is 100 wide, and a quarter turn leaves its bounds the same.
    const Rect w = item.worldRect();
    EXPECT_NEAR(w.width, 100.f, 1e-3f);
    EXPECT_NEAR(w.height, 100.f, 1e-3f);

    // Re-parenting that keeps local placement re-anchors in the new parent.
    item.node().SetParent(&b.node(), false);
    EXPECT_EQ(item.parentRect(), &b);
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(50, 50));
    const Rect inB = item.worldRect();
    const Rect bw = b.worldRect();
    EXPECT_NEAR(inB.center().x, bw.x + 50.f, 1e-3f);
    EXPECT_NEAR(inB.center().y, bw.y + 50.f, 1e-3f);

    // Re-parenting that keeps the world place: same corners, re-anchored in the new parent.
    item.SetLocalRotationZ(0.f);
    item.SetLocalScale({1, 1, 1});
    const Rect before = item.worldRect();
    item.node().SetParent(&a.node(), true);
    const Rect after = item.worldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    // The anchored position now counts from a's lower left corner (its anchors).
    const Rect aw = a.worldRect();
    // The centre stands in for the pivot, which is in the middle of the item. Here that gives
    // (650, 150), outside a's 400 units of width: keeping the world place does not pull the item
    // into its new parent.
    EXPECT_NEAR(item.anchoredPosition().x, before.center().x - aw.x, 1e-3f);
    EXPECT_NEAR(item.anchoredPosition().y, before.center().y - aw.y, 1e-3f);
}

}  // namespace
}  // namespace engine::test
