// The menus fed by the real touch controller: a tap on a decoration opens
// its menu beside it, the menu's handles change it with one undo step each,
// and select-all, duplicate and the multiselection badge act on the
// touch controller's own selection.

#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/text.h>
#include <engine/ui/ui_system.h>

#include "../touch_fixture.h"
#include "designer/controls/context_menus_view.h"
#include "designer/controls/decor_context_menu.h"

namespace touchtest {
namespace {

class MenusTouchTest : public TouchTest {
  protected:
    void Build() {
        engine_->ui().SetScreenSize({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
        engine::Node& canvas = engine::CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        view = BuildContextMenus(canvas, cake, game->camera.get());
        Frames(2);
    }
    // A canvas over the whole screen, scaled as the designer's is, for menus built by the test.
    engine::Node& ScaledCanvas() {
        engine_->ui().SetScreenSize({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
        engine::Node& canvas = engine::CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        return canvas;
    }
    glm::vec2 At(const std::string& path) const {
        engine::Node* n = view.root->Find(path);
        EXPECT_TRUE(n) << path;
        return n ? n->GetComponent<engine::RectTransform>()->worldRect().center() : glm::vec2{};
    }
    // A decoration on the front of a round tier, tapped in placement mode: its menu opens on a
    // phone-sized canvas, nothing yet to keep clear of.
    engine::Node& OpenDecorMenu() {
        Open({"Round"});
        CakeDecor& decor = SeedDecor(HitAt(TierFront(0)).point, 100);
        engine::Node& canvas = ScaledCanvas();
        view = BuildContextMenus(canvas, cake, game->camera.get());
        Frames(2);
        touch->SetMode(CakeTouchController::Mode::DecorPlacement);
        Tap(Screen(decor.transform().position() + glm::vec3(0, 0.01f, 0)));
        Frames(2);
        return canvas;
    }

    void Click(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    ContextMenusView view;
};

TEST_F(MenusTouchTest, ATappedDecorationOpensItsMenuWhoseHandleScalesItAsOneUndoStep) {
    Open({"Round"});
    CakeDecor& decor = SeedDecor(HitAt(TierFront(0)).point, 100);
    Build();
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
    Tap(Screen(decor.transform().position() + glm::vec3(0, 0.01f, 0)));
    Frames(2);
    DecorContextMenu& menu = *view.decor;
    ASSERT_TRUE(menu.isShown());
    EXPECT_EQ(menu.decor.get(), &decor);
    EXPECT_EQ(menu.decors, &touch->selectedDecors) << "the menu works on the touch controller's own list";
    const glm::vec3 screen = game->camera->WorldToScreenPoint(decor.transform().position());
    EXPECT_NEAR(menu.transform().position().x, screen.x, 0.5f);

    const glm::vec2 handle = At("DecorContextMenu/Content/Row/Transform/Scale");
    const int before = changes;
    Drag(handle, handle + glm::vec2(0.f, 60.f), 6);
    EXPECT_GT(decor.decorInfo->scale.y, 1.f);
    EXPECT_EQ(changes, before + 1);
    History().Undo(*cake);
    EXPECT_EQ(decor.decorInfo->scale, glm::vec3(1.f));
}

TEST_F(MenusTouchTest, SelectAllDuplicateOnceAndTheBadgeTurnsMultiselectionOff) {
    Open({"Round"});
    SeedDecor(HitAt(TierFront(0, 0.3f)).point, 100);
    SeedDecor(HitAt(TierFront(0, 0.7f)).point, 101);
    Build();
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
    engine::Node& column = *view.root->Find("RightSideButtons");
    Click(At("RightSideButtons/DropButton"));
    Frames(30);
    auto* caption = column.Find("Grid/SelectAll/CaptionBack/Caption")->GetComponent<engine::Text>();
    EXPECT_EQ(caption->text(), "SELECT ALL");

    Click(At("RightSideButtons/Grid/SelectAll"));
    Frames(1);
    EXPECT_EQ(touch->selectedDecors.size(), 2u);
    EXPECT_TRUE(touch->isMultiselectionEnabled);
    EXPECT_TRUE(view.root->Find("MultiselectionIndicator")->activeSelf());
    EXPECT_EQ(caption->text(), "SELECT NONE");
    EXPECT_TRUE(view.decor->isShown());

    Click(At("RightSideButtons/Grid/Duplicate"));
    Frames(2);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 4u);
    Click(At("RightSideButtons/Grid/Duplicate"));
    Frames(2);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 4u) << "a second duplicate in a row is refused";

    Click(At("MultiselectionIndicator/Close"));
    Frames(1);
    EXPECT_FALSE(touch->isMultiselectionEnabled);
    EXPECT_TRUE(touch->selectedDecors.empty());
    EXPECT_FALSE(view.decor->isShown());
    EXPECT_FALSE(view.root->Find("MultiselectionIndicator")->activeSelf());
}

// On a phone's width the decoration menu is nearly as wide as the gap between the designer's
// button columns: it slides off the one on the right that it would cover, and still off the one
// on the left.
TEST_F(MenusTouchTest, TheMenuStaysClearOfTheButtonColumns) {
    Open({"Round"});
    CakeDecor& decor = SeedDecor(HitAt(TierFront(0)).point, 100);
    engine::Node& canvas = ScaledCanvas();
    auto column = [&](const char* name, float anchor) -> engine::RectTransform& {
        auto& rt = canvas.AddChild(name).AddComponent<engine::RectTransform>();
        rt.SetAnchors({anchor, 0.f}, {anchor, 1.f});
        rt.SetPivot({anchor, 0.5f});
        rt.SetSizeDelta({140.f, 0.f});
        return rt;
    };
    engine::RectTransform& right = column("Right", 1.f);
    engine::RectTransform& left = column("Left", 0.f);
    view = BuildContextMenus(canvas, cake, game->camera.get());
    view.decor->keepClearOf = {right, left};
    Frames(2);
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
    Tap(Screen(decor.transform().position() + glm::vec3(0, 0.01f, 0)));
    Frames(2);
    ASSERT_TRUE(view.decor->isShown());
    const engine::Rect menu = view.decor->content->node().GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_LE(menu.xMax(), right.worldRect().x) << "clear of the right column";
    EXPECT_GE(menu.x, left.worldRect().xMax()) << "and of the left one";
}

// A short column that leaves the menu too little room beside it (the selection's open buttons
// beside the tool column) is cleared by standing above or below it, still off the full-height
// columns at the sides.
TEST_F(MenusTouchTest, TheMenuStandsOffAColumnWithNoRoomBesideIt) {
    engine::Node& canvas = OpenDecorMenu();
    ASSERT_TRUE(view.decor->isShown());
    auto* content = view.decor->content->node().GetComponent<engine::RectTransform>();
    const engine::Rect free = content->worldRect();
    const float w = static_cast<float>(engine::Screen::width());

    // Columns at both sides, and between them, where the menu stands, a short one that leaves
    // less than the menu's width on either side of it.
    // In pixels, set in the canvas's units.
    const float units = canvas.GetComponent<engine::RectTransform>()->rect().width / w;
    auto column = [&](const char* name, float x, float y, float width, float height) -> engine::RectTransform& {
        auto& rt = canvas.AddChild(name).AddComponent<engine::RectTransform>();
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.f, 0.f});
        rt.SetSizeDelta(glm::vec2(width, height) * units);
        rt.SetAnchoredPosition(glm::vec2(x, y) * units);
        return rt;
    };
    const float side = 0.05f * w;
    engine::RectTransform& left = column("Left", 0.f, 0.f, side, static_cast<float>(engine::Screen::height()));
    engine::RectTransform& right = column("Right", w - side, 0.f, side, static_cast<float>(engine::Screen::height()));
    engine::RectTransform& open = column("Open", free.center().x - 0.1f * w, free.y - free.height, 0.2f * w, 3.f * free.height);
    ASSERT_LT(open.worldRect().x - left.worldRect().xMax(), free.width);
    ASSERT_LT(right.worldRect().x - open.worldRect().xMax(), free.width);
    view.decor->keepClearOf = {left, right, open};
    Frames(2);
    const engine::Rect menu = content->worldRect();
    const engine::Rect o = open.worldRect();
    EXPECT_TRUE(menu.y >= o.yMax() || menu.yMax() <= o.y) << "above or below the open column, not over it";
    EXPECT_GE(menu.x, left.worldRect().xMax());
    EXPECT_LE(menu.xMax(), right.worldRect().x);
    EXPECT_GE(menu.y, 0.f);
    EXPECT_LE(menu.yMax(), static_cast<float>(engine::Screen::height()));
}

// A panel wider than the room beside it (the matching panel over the cake) is cleared by
// standing above or below it; a panel faded out does not count.
TEST_F(MenusTouchTest, TheMenuStandsOffAPanelThatItWouldCoverAndIgnoresAFadedOne) {
    engine::Node& canvas = OpenDecorMenu();
    ASSERT_TRUE(view.decor->isShown());
    auto* content = view.decor->content->node().GetComponent<engine::RectTransform>();
    const engine::Rect free = content->worldRect();

    // Two panels across the screen where the menu stands, one of them faded out.
    auto panel = [&](const char* name, float alpha) -> engine::RectTransform& {
        auto& rt = canvas.AddChild(name).AddComponent<engine::RectTransform>();
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.f, 0.f});
        rt.SetSizeDelta({static_cast<float>(engine::Screen::width()), free.height});
        rt.SetAnchoredPosition({0.f, free.y + free.height * 0.5f});
        rt.node().AddComponent<engine::CanvasGroup>().alpha = alpha;
        return rt;
    };
    engine::RectTransform& faded = panel("Faded", 0.f);
    view.decor->keepClearOf = {faded};
    Frames(2);
    EXPECT_EQ(content->worldRect().y, free.y) << "a faded panel leaves the menu where it was";

    engine::RectTransform& shown = panel("Shown", 1.f);
    view.decor->keepClearOf = {faded, shown};
    Frames(2);
    const engine::Rect menu = content->worldRect();
    const engine::Rect p = shown.worldRect();
    EXPECT_TRUE(menu.y >= p.yMax() || menu.yMax() <= p.y) << "above or below the panel, not over it";
    EXPECT_GE(menu.y, 0.f);
    EXPECT_LE(menu.yMax(), static_cast<float>(engine::Screen::height()));
}

}  // namespace
}  // namespace touchtest
