#include "engine/render/screen.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using CanvasTest = UiTest;

TEST_F(CanvasTest, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1125, 2000}, 0.f, 1.f},  {{540, 960}, 0.f, 0.48f},
        {{540, 1200}, 0.f, 0.48f},  // a long phone matched by width
        {{900, 1200}, 1.f, 0.6f},   // a tablet matched by height
        {{2250, 1000}, 0.5f, 1.f},  // twice as wide, half as high: the blend is 1
    };
    for (const auto& c : cases) {
        CanvasScaler s;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    // By aspect: narrower than 9:16 matches the width, 9:16 itself and wider the height.
    CanvasScaler byAspect;
    byAspect.matchByAspect = true;
    byAspect.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(byAspect.ScaleFor({1080, 2400}), 1080.f / 1125.f, 1e-4f);
    EXPECT_NEAR(byAspect.ScaleFor({1080, 1920}), 1920.f / 2000.f, 1e-4f);
    EXPECT_NEAR(byAspect.ScaleFor({1536, 2048}), 2048.f / 2000.f, 1e-4f);

    // A canvas with a scaler covers the screen in reference units; the UI follows
    // the screen the cameras draw to unless told otherwise.
    {
        UiSystem follower;
        Screen::SetSize({720, 1280});
        EXPECT_EQ(follower.screenSize(), glm::vec2(720, 1280));
        follower.SetScreenSize({100, 200});
        EXPECT_EQ(follower.screenSize(), glm::vec2(100, 200));
    }
    ui().SetScreenSize({540, 1200});
    Canvas& canvas = MakeCanvas();
    canvas.node().AddComponent<CanvasScaler>().matchWidthOrHeight = 0.f;
    ui().Layout();
    auto* rt = canvas.GetComponent<RectTransform>();
    EXPECT_NEAR(rt->size().x, 1125.f, 1e-3f);
    EXPECT_NEAR(rt->size().y, 2500.f, 1e-3f);
    const Rect w = rt->worldRect();
    EXPECT_NEAR(w.x, 0.f, 1e-3f);
    EXPECT_NEAR(w.yMax(), 1200.f, 1e-3f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.48f);
}

TEST_F(CanvasTest, CanvasesDrawAndTakeHitsInSortOrder) {
    Canvas& dialogs = MakeCanvas("Dialogs", 10);
    Canvas& scene = MakeCanvas("Scene", 0);
    Canvas& windows = MakeCanvas("Windows", 5);
    const auto order = ui().canvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &scene);
    EXPECT_EQ(order[1], &windows);
    EXPECT_EQ(order[2], &dialogs);

    Panel(scene.node(), "scene panel", {400, 400});
    Panel(dialogs.node(), "dialog panel", {200, 200});
    const auto hits = ui().RaycastAll({562, 1000});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->name(), "dialog panel");
    EXPECT_EQ(hits[1].node->name(), "scene panel");
}

TEST_F(CanvasTest, GroupsInheritAlphaInteractionAndBlockingSeparately) {
    Canvas& canvas = MakeCanvas();
    UiImage& back = Panel(canvas.node(), "back", {800, 800});
    RectTransform& holder = Box(canvas.node(), "holder", {600, 600});
    auto& outer = holder.node().AddComponent<CanvasGroup>();
    UiImage& front = Panel(holder.node(), "front", {400, 400});
    auto& button = front.node().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    const glm::vec2 centre{562.5f, 1000};

    outer.alpha = 0.5f;
    auto& inner = front.node().AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(front.node()), 0.25f);

    // Invisible but still in the way.
    outer.alpha = 0.f;
    EXPECT_EQ(ui().Raycast(centre).node.get(), &front.node());

    // Not blocking: hits go through to what is behind.
    outer.blocksRaycasts = false;
    EXPECT_EQ(ui().Raycast(centre).node.get(), &back.node());
    outer.blocksRaycasts = true;

    // Not interactable: the button is hit but does nothing, and looks disabled.
    outer.alpha = 1.f;
    outer.interactable = false;
    Frame();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
    Down(centre);
    Up(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui().Raycast(centre).node.get(), &front.node());

    // A group that ignores its parents opens its subtree again.
    inner.ignoreParentGroups = true;
    Frame();
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(front.node()), 0.5f);
    Down(centre);
    Up(centre);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(CanvasTest, VisibleNodesListWhatIsOnScreenWithTextsAndControls) {
    Canvas& canvas = MakeCanvas("Windows");
    UiImage& dialog = Panel(canvas.node(), "Dialog", {600, 400});
    UiImage& ok = Panel(dialog.node(), "Ok", {200, 100}, {0, -100});
    ok.node().AddComponent<Button>();
    RectTransform& label = Box(ok.node(), "Label", {200, 100});
    label.node().AddComponent<Text>().SetText("OK");
    Panel(canvas.node(), "Gone", {100, 100}).node().SetActive(false);
    UiImage& faded = Panel(canvas.node(), "Faded", {100, 100});
    faded.node().AddComponent<CanvasGroup>().alpha = 0.f;
    // A child pushed out of its clipping parent is not visible.
    UiImage& view = Panel(canvas.node(), "View", {100, 100}, {400, 0});
    view.node().AddComponent<RectMask2D>();
    Panel(view.node(), "Outside", {50, 50}, {200, 0});

    std::vector<std::string> paths;
    for (const auto& v : ui().VisibleNodes()) paths.push_back(v.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Windows", "Windows/Dialog", "Windows/Dialog/Ok",
                                               "Windows/Dialog/Ok/Label", "Windows/View"}));
    const auto nodes = ui().VisibleNodes();
    EXPECT_TRUE(nodes[2].interactable);
    EXPECT_EQ(nodes[3].text, "OK");
    // Top-left pixels: the button's top edge is 50 below the screen's centre line.
    EXPECT_NEAR(nodes[2].screenRect.y, 1000.f + 50.f, 1e-3f);
    EXPECT_NEAR(nodes[2].screenRect.height, 100.f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
