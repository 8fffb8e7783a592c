/*
 * Checks layout groups, the size fitter and the rebuild queue by building small trees on a canvas,
 * running the layout and reading the resulting rectangles. Most tests change components and let
 * Frame apply the queued work, while a few call LayoutRebuilder directly. The LayoutFollowsChanges
 * fixture compares the queued result with a full pass over the canvas, which exposes a change that
 * failed to queue its layout. World y grows upwards, so distances from the top are the group's
 * yMax less the child's.
 */
#include "engine/ui/layout.h"

#include <functional>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using LayoutTest = UiTest;

// Top edges of the children, measured down from the group's top.
std::vector<float> Tops(const RectTransform& group) {
    std::vector<float> out;
    const float top = group.worldRect().yMax();
    for (std::size_t i = 0; i < group.node().childCount(); ++i) {
        auto* rt = group.node().child(i).GetComponent<RectTransform>();
        // Inactive children are skipped, so an index into the result counts active children only.
        // Once the second of three rows is hidden, entry 1 is the third row.
        if (rt && group.node().child(i).activeSelf()) out.push_back(top - rt->worldRect().yMax());
    }
    return out;
}

TEST_F(LayoutTest, VerticalGroupWithNegativeSpacingOverlapsChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Box(canvas.node(), "group", {500, 1000});
    auto& v = group.node().AddComponent<VerticalLayoutGroup>();
    // Each row starts 200 - 88 = 112 below the previous one, giving tops at 20, 132 and 244.
    v.spacing = -88.f;
    // The order is left, right, top, bottom: the two tens reduce the width from 500 to 480, and
    // the 20 pushes the first row down.
    v.padding = {10, 10, 20, 0};
    v.childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i) {
        RectTransform& c = Box(group.node(), "row", {0, 0});
        c.node().AddComponent<LayoutElement>().SetPreferredHeight(200.f);
    }
    // Taken out of the layout: keeps its own place and size.
    RectTransform& badge = Box(group.node(), "badge", {30, 30}, {7, 7});
    badge.node().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Frame();

    for (int i = 0; i < 3; ++i) {
        auto& rt = *group.node().child(i).GetComponent<RectTransform>();
        EXPECT_NEAR(rt.size().x, 480.f, 1e-3f);  // expanded across, inside the padding
        EXPECT_NEAR(rt.size().y, 200.f, 1e-3f);
    }
    const auto tops = Tops(group);
    EXPECT_NEAR(tops[0], 20.f, 1e-3f);
    EXPECT_NEAR(tops[1], 20.f + 200 - 88, 1e-3f);
    EXPECT_NEAR(tops[2], 20.f + 2 * (200 - 88), 1e-3f);
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(7, 7));
    EXPECT_EQ(badge.size(), glm::vec2(30, 30));
    // That is 20 + 600 - 176 = 444: three rows but only two gaps, and nothing for the badge, which
    // is outside the layout.
    EXPECT_NEAR(v.preferredHeight(), 20 + 3 * 200 - 2 * 88, 1e-3f);

    // An inactive row leaves no gap; the change applies in the next layout step.
    group.node().child(1).SetActive(false);
    Frame();
    EXPECT_NEAR(Tops(group)[1], 20.f + 200 - 88, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleSizeAndAligns) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Box(canvas.node(), "group", {1000, 100});
    auto& h = group.node().AddComponent<HorizontalLayoutGroup>();
    // Forced expansion is off on both axes, so surplus width goes only to children with a flexible
    // width and heights stay at the preferred 40 and 60.
    h.childForceExpandWidth = false;
    h.childForceExpandHeight = false;
    h.childAlignment = TextAnchor::MiddleCenter;
    h.spacing = 20.f;
    RectTransform& fixed = Box(group.node(), "fixed", {0, 0});
    auto& fe = fixed.node().AddComponent<LayoutElement>();
    fe.SetPreferredWidth(100);
    fe.SetPreferredHeight(40);
    RectTransform& stretchy = Box(group.node(), "stretchy", {0, 0});
    auto& se = stretchy.node().AddComponent<LayoutElement>();
    se.SetPreferredWidth(100);
    se.SetFlexibleWidth(1);
    se.SetPreferredHeight(60);
    Frame();
    EXPECT_NEAR(fixed.size().x, 100.f, 1e-3f);
    // The only flexible child takes all the surplus: its preferred 100 plus the remaining 780
    // makes 880.
    EXPECT_NEAR(stretchy.size().x, 1000.f - 100 - 20, 1e-3f);
    // Centred vertically in the 100 high row.
    EXPECT_NEAR(fixed.worldRect().center().y, group.worldRect().center().y, 1e-3f);
    EXPECT_NEAR(stretchy.size().y, 60.f, 1e-3f);

    // Without flexible children, surplus space goes around them by the alignment.
    se.SetFlexibleWidth(-1);
    Frame();
    const float used = 100 + 20 + 100;
    // The children and the gap use 220 of 1000, so centring leaves 390 on each side. The negative
    // flexible width set above counts as none.
    EXPECT_NEAR(fixed.worldRect().x - group.worldRect().x, (1000 - used) * 0.5f, 1e-3f);
}

TEST_F(LayoutTest, GridWithNegativeSpacingAndFixedColumns) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Box(canvas.node(), "grid", {1000, 1000});
    auto& g = group.node().AddComponent<GridLayoutGroup>();
    g.cellSize = {200, 100};
    // Negative spacing makes cells overlap: columns start every 200 - 20 = 180 and rows every 100
    // - 10 = 90.
    g.spacing = {-20, -10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    // The cells are made 1 x 1 so that their final size can only come from cellSize. Five cells in
    // three columns fill two rows, the second only partly.
    for (int i = 0; i < 5; ++i) Box(group.node(), "cell", {1, 1});
    Frame();
    const Rect gr = group.worldRect();
    auto cell = [&](int i) {
        return group.node().child(i).GetComponent<RectTransform>()->worldRect();
    };
    EXPECT_NEAR(cell(0).x, gr.x, 1e-3f);
    EXPECT_NEAR(cell(1).x - cell(0).x, 180.f, 1e-3f);
    EXPECT_NEAR(cell(2).x - cell(0).x, 360.f, 1e-3f);
    EXPECT_NEAR(cell(3).x, gr.x, 1e-3f);  // second row
    EXPECT_NEAR(cell(0).yMax() - cell(3).yMax(), 90.f, 1e-3f);
    EXPECT_EQ(cell(4).size(), glm::vec2(200, 100));
    // Two rows with one overlap of 10 between them: 190.
    EXPECT_NEAR(g.preferredHeight(), 2 * 100 - 10, 1e-3f);
}

TEST_F(LayoutTest, FitterSizesToContentAtOnceOnForcedRebuild) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bubble = Box(canvas.node(), "bubble", {10, 10});
    auto& v = bubble.node().AddComponent<VerticalLayoutGroup>();
    // Padding adds 60 to each axis, which is the 60 in the checks below.
    v.padding = {30, 30, 30, 30};
    v.childControlHeight = true;
    v.childControlWidth = true;
    auto& fit = bubble.node().AddComponent<ContentSizeFitter>();
    // The chain runs upwards: the label reports its text size, the group adds padding, and the
    // fitter sets the bubble to that sum.
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform& labelRect = Box(bubble.node(), "label", {0, 0});
    Text& label = labelRect.node().AddComponent<Text>();
    label.SetText("Hello, Тортик!");
    Frame();
    // Kept from before the text changes, as the label reports a new width afterwards.
    const float w = label.preferredWidth();
    EXPECT_NEAR(bubble.size().x, w + 60, 0.5f);
    EXPECT_NEAR(bubble.size().y, label.preferredHeight() + 60, 0.5f);

    // Changing the text and rebuilding now: sizes are right without a frame.
    label.SetText("Hello, Тортик! And welcome back.");
    LayoutRebuilder::ForceRebuildLayoutImmediate(bubble);
    EXPECT_NEAR(bubble.size().x, label.preferredWidth() + 60, 0.5f);
    // Without this check, a rebuild that left both the label's width and the bubble stale would
    // still satisfy the comparison above.
    EXPECT_GT(bubble.size().x, w + 60);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(LayoutTest, GridStartsFromAnyCornerAlongEitherAxis) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Box(canvas.node(), "grid", {300, 300});
    auto& g = group.node().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    for (int i = 0; i < 4; ++i) Box(group.node(), "cell", {1, 1});
    // Where cells 0..3 land, as (column, row from the top), in a 3 x 3 space with 2 columns forced.
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // The group has room for three columns, yet the cells form a 2 x 2 block at its upper left.
    // The start corner only changes the order inside that block: from the upper right, cell 0
    // lands in column 1, not column 2.
    g.constraintCount = 2;
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        glm::ivec2 cells[4];
    } cases[] = {
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
        {GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    };
    const Rect gr = group.worldRect();
    for (const auto& c : cases) {
        // These are plain fields with no setter to announce the change, so the next frame has to
        // notice the new values itself.
        g.startCorner = c.corner;
        g.startAxis = c.axis;
        Frame();
        for (int i = 0; i < 4; ++i) {
            const Rect r = group.node().child(i).GetComponent<RectTransform>()->worldRect();
            // Rounding to the nearest cell keeps a tiny float error from turning 0.9999 into
            // column 0.
            const glm::ivec2 cell(static_cast<int>(std::lround((r.x - gr.x) / 100.f)),
                                  static_cast<int>(std::lround((gr.yMax() - r.yMax()) / 100.f)));
            EXPECT_EQ(cell, c.cells[i]) << "corner " << static_cast<int>(c.corner) << " axis "
                                        << static_cast<int>(c.axis) << " cell " << i;
        }
    }
}

TEST_F(LayoutTest, ALabelWithAFitterIsAsWideAsItsText) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Box(canvas.node(), "pill label", {10, 10});
    Text& label = rt.node().AddComponent<Text>();
    label.SetText("Продолжить");
    auto& fit = rt.node().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    // No layout group is involved: the fitter takes the preferred size from the Text on the same
    // node.
    EXPECT_NEAR(rt.size().x, label.preferredWidth(), 1e-3f);
    // The box started 10 wide, so a text layout left over from that width could show up here as
    // extra lines or as truncation.
    EXPECT_EQ(label.layout().lines.size(), 1u);
    EXPECT_FALSE(label.layout().truncated);
}

// Only what changed is laid out, so every change that moves or resizes something
// must queue its layout. The check for each change: the layout step's picture is
// the one a full pass over the canvas gives.
class LayoutFollowsChanges : public LayoutTest {
protected:
    // Build needs the canvas reference bound and root null, and both hold by the time the
    // constructor body runs.
    LayoutFollowsChanges() : canvas(MakeCanvas()) { Build(); }

    // A fresh tree: a row fitted to its buttons (a button fitted to its caption, two
    // boxes, the second hidden), a column across the canvas with a wrapped label,
    // and a loose box outside both.
    void Build() {
        // The old tree goes at once rather than at a later step, so it never stands beside the new
        // one. The pointers into it are dead from here until they are assigned again below.
        if (root) DestroyImmediate(*root);
        RectTransform& rootRect = Box(canvas.node(), "root", {0, 0});
        // Following the canvas size is what lets a screen resize reach the column inside.
        rootRect.StretchToParent();
        root = &rootRect.node();
        RectTransform& rowRect = Box(*root, "row", {10, 10}, {0, 500});
        row = &rowRect.node().AddComponent<HorizontalLayoutGroup>();
        row->spacing = 10.f;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        rowFit = &rowRect.node().AddComponent<ContentSizeFitter>();
        rowFit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        rowFit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        RectTransform& button = Box(rowRect.node(), "button", {10, 10});
        // The button has no fitter of its own. Its group adds 40 to the caption's width and 20 to
        // its height, and the row sizes the button from that, so a caption change has to travel up
        // two groups.
        button.node().AddComponent<HorizontalLayoutGroup>().padding = {20, 20, 10, 10};
        caption = &Box(button.node(), "caption", {10, 10}).node().AddComponent<Text>();
        caption->SetText("Play");
        for (const char* name : {"a", "b"}) {
            auto& e = Box(rowRect.node(), name, {10, 10}).node().AddComponent<LayoutElement>();
            e.SetPreferredWidth(100.f);
            e.SetPreferredHeight(60.f);
        }
        // Found by index, so the button, a and b must already have been added to the row in that
        // order.
        boxB().SetActive(false);
        RectTransform& columnRect = Box(*root, "column", {0, 400});
        columnRect.SetAnchors({0, 0.5f}, {1, 0.5f});
        // With anchors at both side edges, -100 means 100 narrower than the root, while the height
        // is a plain 400 because the vertical anchors coincide.
        columnRect.SetSizeDelta({-100, 400});
        column = &columnRect.node().AddComponent<VerticalLayoutGroup>();
        column->childForceExpandHeight = false;
        story = &Box(columnRect.node(), "story", {10, 10}).node().AddComponent<Text>();
        story->SetText(
            "Piping cream in small even stars along the rim of the cake, then a ring of "
            "raspberries, then the glaze, which sets as it cools.");
        loose = &Box(*root, "loose", {100, 40}, {0, -600}).node();
        // The preferred width has no effect while the node is outside a group; it matters in the
        // case that moves the node into the row.
        loose->AddComponent<LayoutElement>().SetPreferredWidth(220.f);
        // Lets the new tree settle, so that a later rebuild can only come from the change under
        // test.
        Frames(2);
    }

    Node& rowNode() const { return row->node(); }
    // Looked up by position on each call. After a reorder, a removal or a move this names
    // whichever node is then second, so hold a reference if the same box is needed twice.
    Node& boxA() const { return rowNode().child(1); }
    Node& boxB() const { return rowNode().child(2); }

    // Every rectangle of the tree: place and size.
    std::vector<float> Picture() const {
        std::vector<float> out;
        root->Visit([&](Node& n) {
            // A node waiting to be destroyed may still be in the tree; counting it would add a
            // rectangle that is no longer part of the layout.
            if (auto* rt = n.GetComponent<RectTransform>(); rt && !n.isDestroying()) {
                const Rect r = rt->worldRect();
                // Rectangles go in tree order, so a comparison of two pictures also notices
                // children added, removed or reordered.
                out.insert(out.end(), {r.x, r.y, r.width, r.height});
            }
        });
        return out;
    }

    Canvas& canvas;
    // The tree owns what these point to. Build replaces them all, so a copy taken before a Build
    // must not be used after it.
    Node* root = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    ContentSizeFitter* rowFit = nullptr;
    VerticalLayoutGroup* column = nullptr;
    Text* caption = nullptr;
    Text* story = nullptr;
    Node* loose = nullptr;
};

TEST_F(LayoutFollowsChanges, EveryChangeIsLaidOutInTheNextLayoutStep) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves = true;  // false: the group puts back what was changed by hand
    };
    // The lambdas reach the nodes through the fixture, not through copied pointers, so each acts
    // on the tree built just before it is called.
    const std::vector<Case> cases = {
        {"caption text in a fitted button", [&] { caption->SetText("Play again later"); }},
        {"caption font size", [&] { caption->SetFontSize(caption->fontSize() * 1.5f); }},
        {"child activated in a group", [&] { boxB().SetActive(true); }},
        {"child deactivated in a group", [&] { boxA().SetActive(false); }},
        {"children reordered", [&] { boxA().SetAsFirstSibling(); }},
        {"child destroyed", [&] { Destroy(boxA()); }},
        {"child added",
         [&] {
             Box(rowNode(), "c", {10, 10}).node().AddComponent<LayoutElement>().SetPreferredWidth(
                 70.f);
         }},
        {"node moved into a group", [&] { loose->SetParent(&rowNode(), false); }},
        {"node moved out of a group", [&] { boxA().SetParent(root, false); }},
        {"preferred width",
         [&] { boxA().GetComponent<LayoutElement>()->SetPreferredWidth(180.f); }},
        {"taken out of the layout",
         [&] { boxA().GetComponent<LayoutElement>()->SetIgnoreLayout(true); }},
        {"element disabled", [&] { boxA().GetComponent<LayoutElement>()->SetEnabled(false); }},
        {"element destroyed", [&] { Destroy(*boxA().GetComponent<LayoutElement>()); }},
        {"group spacing", [&] { row->spacing = 40.f; }},
        {"group padding", [&] { row->padding.left = 30.f; }},
        {"group reversed", [&] { row->reverseArrangement = true; }},
        {"fitter mode", [&] { rowFit->horizontalFit = ContentSizeFitter::FitMode::MinSize; }},
        {"screen resized", [&] { ui().SetScreenSize({800.f, 2000.f}); }},
        {"wrapped label's column resized",
         [&] { column->GetComponent<RectTransform>()->SetSizeDelta({-500, 400}); }},
        {"child moved by hand inside a group",
         [&] { boxA().GetComponent<RectTransform>()->SetAnchoredPosition({3, 3}); }, false},
        {"child resized by hand inside a group",
         [&] { boxA().GetComponent<RectTransform>()->SetSizeDelta({5, 5}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case that resizes the screen, and comes before Build so that the new tree
        // settles at the usual size.
        ui().SetScreenSize({1125.f, 2000.f});
        Build();
        const std::vector<float> before = Picture();
        c.change();
        // A single frame only: a change that needs a second one to take full effect fails the
        // comparison with the full pass.
        Frame();
        const std::vector<float> after = Picture();
        // Guards the last check, which would pass for a change that did nothing. Changes made by
        // hand inside a group are the reverse: the group has to restore the child.
        if (c.moves)
            EXPECT_NE(after, before) << "the change should alter the layout";
        else
            EXPECT_EQ(after, before) << "the group should put the child back";
        // The full pass is the reference. It must run after the picture is taken, or it would
        // repair a missed change before the test could see it.
        LayoutRebuilder::Rebuild(canvas.node());
        EXPECT_EQ(Picture(), after) << "the layout step missed the change";
    }
}

TEST_F(LayoutFollowsChanges, AStillLayoutIsNotLaidOutAgain) {
    // Relies on the frames at the end of Build having emptied the queue.
    EXPECT_TRUE(LayoutRebuilder::queueEmpty());
    (void)Picture();  // reading rectangles changes nothing
    Frame();
    // The result counts the layouts rebuilt, so zero means that an unchanged frame queued nothing.
    EXPECT_EQ(LayoutRebuilder::RebuildQueued(), 0);
    // A caption in the row queues the row alone, not the canvas.
    caption->SetText("Stop");
    // The caption sits inside two nested groups, and its change must end up as one rebuild from
    // the row, not one for each group.
    EXPECT_EQ(LayoutRebuilder::RebuildQueued(), 1);
    EXPECT_GT(caption->GetComponent<RectTransform>()->width(), 0.f);
}

}  // namespace
}  // namespace engine::test
