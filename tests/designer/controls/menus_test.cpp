// The context menus: following their part, their groups of controls, the
// action icons, and hiding when their part goes away.

#include <engine/ui/canvas.h>

#include "controls_fixture.h"
#include "designer/controls/context_menu_icons.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/controls/layer_context_menu.h"
#include "engine/support/listening.h"

namespace controlstest {
namespace {

using MenusTest = ControlsTest;

TEST_F(MenusTest, TheDecorationMenuFollowsOnePartAndWaitsAtItsPlaceForSeveral) {
    MakeScene();
    CakeDecor& a = AddDecor({0.05f, 0.1f, 0.f});
    CakeDecor& b = AddDecor({-0.05f, 0.15f, 0.f});
    Frames(1);
    DecorContextMenu& menu = *menus.decor;
    // The menu keeps the address of this list and looks at its size while it runs: with two
    // decorations it stands at its fixed pivot without a callout, although one of them is set as
    // its own.
    DecorList selection{a, b};
    menu.SetDecors(&selection);
    menu.SetDecor(&b);
    menu.Show();
    Frames(1);
    EXPECT_EQ(menu.transform().position(), menu.multiselectionPivot->transform().position());
    EXPECT_FALSE(menu.callout->activeSelf());

    // Shrinking the list is enough to end the multiselection; SetDecors is not called again. The
    // remaining decoration must then be set as the menu's own, because the one set before has left
    // the list.
    selection.pop_back();
    menu.SetDecor(&a);
    Frames(1);
    const glm::vec3 screen = camera->WorldToScreenPoint(a.transform().position());
    EXPECT_NEAR(menu.transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(menu.transform().position().y, screen.y, 1e-3f);
    EXPECT_TRUE(menu.callout->activeSelf());

    // Without a part the menu stays where it was.
    const glm::vec3 last = menu.transform().position();
    // Both the list and the single decoration are cleared, so nothing is left to follow.
    menu.SetDecors(nullptr);
    menu.SetDecor(nullptr);
    Frames(1);
    EXPECT_EQ(menu.transform().position(), last);
}

TEST_F(MenusTest, DeletingTheMenusOwnPartHidesItAndAnotherPartDoesNot) {
    MakeScene();
    CakeDecor& a = AddDecor({0.05f, 0.1f, 0.f});
    CakeDecor& b = AddDecor({-0.05f, 0.1f, 0.f});
    // The ids are copied while the parts exist, since a reference to a removed part must not be
    // read afterwards.
    const int aId = a.decorInfo->instanceId, bId = b.decorInfo->instanceId;
    Frames(1);
    menus.decor->SetDecor(&a);
    menus.decor->Show();
    // The menu belongs to the other decoration, so this removal must leave it open.
    cake->RemoveDecor(bId);
    Frames(1);
    EXPECT_TRUE(menus.decor->isShown());
    cake->RemoveDecor(aId);
    Frames(1);
    EXPECT_FALSE(menus.decor->isShown());
    EXPECT_EQ(menus.decor->content->alpha, 0.f);

    // The garnish menu hears of garnishes of every tier, also of one added after it started.
    auto tier = std::make_shared<LayerInfo>();
    tier->height = 0.11f;
    cake->AddLayer(tier);
    // The frame gives the running menu time to take notice of the new tier before a garnish on it
    // is removed.
    Frames(1);
    // AddLayer puts the tier at the last index.
    CakeGarniture& g = AddGarniture(cake->LayersCount() - 1);
    const int gId = g.garnitureInfo->instanceId;
    menus.garniture->SetGarniture(&g);
    menus.garniture->Show();
    cake->GetLayer(cake->LayersCount() - 1)->RemoveGarniture(gId);
    Frames(1);
    EXPECT_FALSE(menus.garniture->isShown());
}

TEST_F(MenusTest, SwitchingStepsThroughTheGroupsAndBackWithControlOrARightClick) {
    MakeScene();
    DecorContextMenu& menu = *menus.decor;
    // Three groups are needed to tell the directions apart: with two, a step forward and a step
    // back end at the same index.
    menu.controlsGroups.resize(3);
    menu.controlsGroupIndex = 0;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        menu.SwitchControls();
        seen.push_back(menu.controlsGroupIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // With Control the steps go down and wrap from 0 to 2. A plain remainder of -1 would be
    // negative in C++ and no valid index.
    Key(engine::Key::LeftCtrl, true);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        menu.SwitchControls();
        seen.push_back(menu.controlsGroupIndex);
    }
    Key(engine::Key::LeftCtrl, false);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));

    // Through the switch button: a right click on it steps back.
    MakeScene();
    DecorContextMenu& real = *menus.decor;
    CakeDecor& d = AddDecor({0.05f, 0.1f, 0.f});
    Frames(1);
    real.SetDecor(&d);
    real.Show();
    Frames(1);
    // Only the point is kept. The first click hides the row this button belongs to, and the right
    // click then goes to the same place on the screen, where it must reach the switch of the group
    // now shown.
    const glm::vec2 button = At("DecorContextMenu/Content/Row/Transform/Switch");
    Click(button);
    EXPECT_EQ(real.controlsGroupIndex, 1);
    EXPECT_TRUE(menus.root->Find("DecorContextMenu/Content/Row/Moves")->activeSelf());
    EXPECT_FALSE(menus.root->Find("DecorContextMenu/Content/Row/Transform")->activeSelf());
    Send(engine::InputEvent::Kind::MouseDown, button, static_cast<int>(engine::MouseButton::Right));
    Send(engine::InputEvent::Kind::MouseUp, button, static_cast<int>(engine::MouseButton::Right));
    EXPECT_EQ(real.controlsGroupIndex, 0);
}

TEST_F(MenusTest, ShowingAnIconFadesTheOtherOutAndHidingFadesItAway) {
    MakeScene();
    // The counters are declared before the two listeners, so they outlive the callbacks that write
    // to them.
    int shown = 0, hidden = 0;
    const engine::testing::Listening listening1(ContextMenuIcons::OnShowIcon, [&] { ++shown; });
    const engine::testing::Listening listening2(ContextMenuIcons::OnHideIcon, [&] { ++hidden; });
    auto icon = [&](const char* name) -> engine::CanvasGroup& {
        for (auto& i : menus.icons->icons)
            if (i->node().name() == name) return *i;
        throw std::runtime_error(name);
    };
    ContextMenuIcons::ShowIcon("Move");
    Seconds(1.1f);
    // A fully shown icon has an alpha of 0.5, not 1.
    EXPECT_NEAR(icon("Move").alpha, 0.5f, 1e-4f);
    ContextMenuIcons::ShowIcon("Rotate");
    // 0.3 seconds is in the middle of the change: one icon is already rising while the other is
    // still falling.
    Seconds(0.3f);
    EXPECT_GT(icon("Rotate").alpha, 0.f);
    EXPECT_LT(icon("Move").alpha, 0.5f);
    Seconds(0.8f);
    EXPECT_NEAR(icon("Rotate").alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(icon("Move").node().activeSelf());
    ContextMenuIcons::HideIcon("Rotate");
    Seconds(0.6f);
    EXPECT_FALSE(icon("Rotate").node().activeSelf());
    EXPECT_EQ(shown, 2);
    // Move was faded out by showing Rotate, which raises no hide event; only the explicit HideIcon
    // counts.
    EXPECT_EQ(hidden, 1);
}

// No scene is made here, so there is no menu for the static calls to act on. The shift flag is not
// remembered without one either: setting it true still reads back false.
TEST_F(MenusTest, HidingAMenuThatIsNotThereDoesNothing) {
    DecorContextMenu::HideMenu();
    GarnitureContextMenu::HideMenu();
    LayerContextMenu::HideMenu();
    EXPECT_FALSE(DecorContextMenu::GetIncreaseShift());
    DecorContextMenu::SetIncreseShift(true);
    EXPECT_FALSE(DecorContextMenu::GetIncreaseShift());
}

}  // namespace
}  // namespace controlstest
