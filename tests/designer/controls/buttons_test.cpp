// The menu buttons that are no drags: grouping, delete and select-same,
// mirror, exact scale, and the right-hand column's own mechanics.

#include <engine/ui/canvas.h>
#include <engine/ui/layout.h>

#include "cake/color_override_data.h"
#include "controls_fixture.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/decor_mirror_controls.h"
#include "designer/controls/delete_buttons.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/controls/grouping_controls.h"
#include "designer/controls/picker_buttons.h"
#include "designer/controls/right_side_buttons.h"
#include "designer/controls/selection_buttons.h"
#include "designer/history/cake_edit_history.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/ui/thumbnails_list_switch_button.h"

namespace controlstest {
namespace {

class ButtonsTest : public ControlsTest {
  protected:
    template <class T>
    T& Control(const std::string& path) {
        // The path starts below the menus' root, so MakeScene must have built the menus before a
        // control is looked up.
        engine::Node* n = menus.root->Find(path);
        EXPECT_TRUE(n) << path;
        return *n->GetComponent<T>();
    }
    void Select(DecorList& list) {
        menus.decor->SetDecors(&list);
        // The last item of the list becomes the current decoration, and an empty list leaves none.
        menus.decor->SetDecor(list.empty() ? nullptr : list.back().get());
    }
    static constexpr const char* kGrouping = "DecorContextMenu/Content/Row/Grouping/";
    static constexpr const char* kEdit = "DecorContextMenu/Content/Row/Edit/";
};

TEST_F(ButtonsTest, GroupingJoinsIdenticalUngroupedDecorationsAndTheButtonsFollow) {
    MakeScene();
    CakeDecor& a = AddDecor({0.05f, 0.1f, 0.f});
    CakeDecor& b = AddDecor({-0.05f, 0.1f, 0.f});
    CakeDecor& c = AddDecor({0.f, 0.1f, 0.05f});
    // Item 8 against the default 7 of the other three, so this one can never match them.
    CakeDecor& other = AddDecor({0.f, 0.1f, -0.05f}, 8);
    Frames(1);
    auto& group = Control<DecorGroupingControls>(std::string(kGrouping) + "Group");
    auto& ungroup = Control<DecorGroupingControls>(std::string(kGrouping) + "UnGroup");
    auto& select = Control<DecorGroupingControls>(std::string(kGrouping) + "SelectGroup");

    DecorList pair{a, b};
    Select(pair);
    EXPECT_TRUE(group.isEnabled);
    EXPECT_FALSE(ungroup.isEnabled);
    EXPECT_FALSE(select.isEnabled);
    group.OnClick();
    EXPECT_EQ(a.decorInfo->groupId, 1);
    EXPECT_EQ(b.decorInfo->groupId, 1);
    EXPECT_FALSE(group.isEnabled) << "a selection that forms one group cannot be grouped again";
    EXPECT_TRUE(ungroup.isEnabled);
    EXPECT_TRUE(select.isEnabled);
    // Opacity follows the enabled state: 1 for a button that can be used, 0.5 for one that cannot.
    EXPECT_EQ(select.canvasGroup->alpha, 1.f);
    EXPECT_EQ(group.canvasGroup->alpha, 0.5f);

    // An ungrouped one before a member: no; two ungrouped before it: they join its group.
    DecorList cThenA{c, a};
    Select(cThenA);
    EXPECT_FALSE(group.isEnabled);
    // Listing c twice supplies the two ungrouped entries in front of the member a. The click then
    // puts c into a's group 1 instead of opening a new one.
    DecorList three{c, c, a};
    Select(three);
    EXPECT_TRUE(group.isEnabled);
    group.OnClick();
    EXPECT_EQ(c.decorInfo->groupId, 1);

    // Another item, or the same item in other colours, never groups.
    DecorList mixed{c, other};
    Select(mixed);
    EXPECT_FALSE(group.isEnabled);
    // The override makes b look different from a while both still carry group id 1, so a shared
    // group id alone is not enough to enable the select button.
    b.decorInfo->colors.push_back(ColorOverrideData());
    DecorList recoloured{a, b};
    Select(recoloured);
    EXPECT_FALSE(select.isEnabled);

    // Ungrouping the members empties the group, which leaves the cake.
    DecorList all{a, b, c};
    Select(all);
    ungroup.OnClick();
    EXPECT_TRUE(cake->cakeInfo->decorGroups.empty());
    EXPECT_EQ(historyChanges, 0) << "grouping makes no undo step";
}

TEST_F(ButtonsTest, DeleteAndSelectSameWorkOnTheWholeSelection) {
    MakeScene();
    auto& touch = cake->node().AddComponent<CakeTouchController>();
    touch.cake = *cake;
    CakeDecor& a = AddDecor({0.05f, 0.1f, 0.f});
    CakeDecor& b = AddDecor({-0.05f, 0.1f, 0.f}, 8);
    CakeDecor& a2 = AddDecor({0.f, 0.1f, 0.05f});
    AddDecor({0.f, 0.1f, -0.05f}, 9);
    Frames(1);
    touch.AddDecorToSelection(a);
    touch.AddDecorToSelection(b);
    touch.ShowContextMenuForSelectedDecors();
    Select(touch.selectedDecors);

    // The selection holds items 7 and 8. The only other decoration with either item is a2, which
    // is added behind the two already selected, while item 9 stays out.
    Control<DecorDeleteButton>(std::string(kEdit) + "SelectSame").OnClick();
    ASSERT_EQ(touch.selectedDecors.size(), 3u);
    EXPECT_EQ(touch.selectedDecors[0].get(), &a);
    EXPECT_EQ(touch.selectedDecors[1].get(), &b);
    EXPECT_EQ(touch.selectedDecors[2].get(), &a2);
    EXPECT_EQ(historyChanges, 0);

    // The selection has grown from two to three, so it is handed to the menu again before Delete
    // acts on it.
    Select(touch.selectedDecors);
    Control<DecorDeleteButton>(std::string(kEdit) + "Delete").OnClick();
    Frames(1);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 1u);
    EXPECT_EQ(historyChanges, 1);
    EXPECT_FALSE(menus.decor->isShown());
    // Deleting three decorations was recorded as a single step, so one undo takes the cake from
    // one decoration back to four.
    controller->history->Undo(*cake);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 4u);
}

// A picker makes the selected item the one to place as a pick in the designer's strips would,
// in the editing view; a garnish's tier becomes the current one first.
TEST_F(ButtonsTest, PickersHandTheSelectedItemToTheDesignersStripsInTheEditingView) {
    using ViewMode = ThumbnailsListSwitchButton::Mode;
    auto& listSwitch = engine::CreateNode("ListSwitch").AddComponent<ThumbnailsListSwitchButton>();
    MakeScene();
    auto& touch = cake->node().AddComponent<CakeTouchController>();
    touch.cake = *cake;
    CakeDecor& a = AddDecor({0.05f, 0.1f, 0.f});
    CakeDecor& a2 = AddDecor({-0.05f, 0.1f, 0.f});
    CakeDecor& b = AddDecor({0.f, 0.1f, 0.05f}, 8);
    Frames(1);
    touch.AddDecorToSelection(a);
    touch.ShowContextMenuForSelectedDecors();
    auto& picker = Control<DecorPickerButton>(std::string(kGrouping) + "Picker");
    // The picker is not on show in every set of controls, so the menu is switched until it
    // appears. The limit of four turns a picker that never appears into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 4 && !picker.node().activeInHierarchy(); ++i) {
        menus.decor->SwitchControls();
        Frames(1);
    }
    ASSERT_TRUE(picker.node().activeInHierarchy());
    Frames(1);
    // Starting from the other mode makes the change to Design after the pick visible.
    listSwitch.SetMode(ViewMode::Thumbnials);

    DecorList mixed{engine::Ref<CakeDecor>(a), engine::Ref<CakeDecor>(b)};
    Select(mixed);
    EXPECT_FALSE(picker.isEnabled) << "two kinds of item";
    // A click on the disabled button must do nothing, and the empty list of picks proves that the
    // handler checks this itself.
    picker.OnClick();
    EXPECT_TRUE(controller->decorPicks.empty());
    DecorList same{engine::Ref<CakeDecor>(a), engine::Ref<CakeDecor>(a2)};
    Select(same);
    ASSERT_TRUE(picker.isEnabled);
    picker.OnClick();
    EXPECT_EQ(listSwitch.mode(), ViewMode::Design);
    EXPECT_EQ(controller->decorPicks, std::vector<int>{7});
    // The test controller only records picks, so the item to place is set by hand here. The picker
    // has to turn itself off without a new selection.
    touch.SetDecorId(7);
    EXPECT_FALSE(picker.isEnabled) << "the item is already the one to place";

    CakeGarniture& g = AddGarniture(1, 3);
    auto& garniturePicker = *menus.root->Find("GarnitureContextMenu")->GetComponentInChildren<GarniturePickerButton>(true);
    GarnitureList garnitures{engine::Ref<CakeGarniture>(g)};
    garniturePicker.SetGarnitures(&garnitures);
    garniturePicker.SetGarniture(&g);
    // The garnish stands on tier 1, so the current tier is first set to 0 to make the change
    // visible.
    cake->SetLayerIndex(0);
    ASSERT_EQ(cake->LayerIndex(), 0);
    ASSERT_TRUE(garniturePicker.isEnabled);
    garniturePicker.OnClick();
    EXPECT_EQ(cake->LayerIndex(), 1);
    EXPECT_EQ(controller->garniturePicks, std::vector<int>{3});
}

TEST_F(ButtonsTest, MirroringFlipsOneAxisByTheKeysAndRefusesBoxedItems) {
    MakeScene();
    CakeDecor& d = AddDecor({0.05f, 0.1f, 0.f});
    Frames(1);
    DecorList one{d};
    Select(one);
    auto& mirror = Control<DecorMirrorControls>("DecorContextMenu/Content/Row/Moves/Mirror");
    mirror.OnClick();
    EXPECT_EQ(d.decorInfo->scale, glm::vec3(-1.f, 1.f, 1.f));
    // With both keys held the second click flips y, and x keeps its -1 from the first click, which
    // had no key down. Each key event takes a frame of its own.
    Key(engine::Key::LeftCtrl, true);
    Key(engine::Key::LeftAlt, true);
    mirror.OnClick();
    Key(engine::Key::LeftAlt, false);
    Key(engine::Key::LeftCtrl, false);
    EXPECT_EQ(d.decorInfo->scale, glm::vec3(-1.f, -1.f, 1.f)) << "Control wins over Alt";
    EXPECT_EQ(historyChanges, 2);

    CakeDecor& boxed = AddDecor({0.f, 0.1f, 0.05f}, 7, true);
    Frames(1);
    // The item without a box comes first, so its unchanged scale below shows that one boxed item
    // refuses the whole selection before anything is flipped.
    DecorList withBox{d, boxed};
    Select(withBox);
    EXPECT_EQ(mirror.canvasGroup->alpha, kMirrorRefusedAlpha);
    mirror.OnClick();
    Frames(2);
    EXPECT_EQ(MessageShown(), DecorMirrorControls::kRefusal);
    EXPECT_EQ(d.decorInfo->scale, glm::vec3(-1.f, -1.f, 1.f));
    EXPECT_EQ(historyChanges, 2);
}

TEST_F(ButtonsTest, ExactScaleTakesFiniteFactorsAndNothingWithoutASelection) {
    MakeScene();
    auto& touch = cake->node().AddComponent<CakeTouchController>();
    touch.cake = *cake;
    CakeDecor& a = AddDecor({0.05f, 0.1f, 0.f});
    CakeDecor& b = AddDecor({-0.05f, 0.1f, 0.f});
    Frames(1);
    auto& exact = *menus.root->Find("RightSideButtons/Grid/ScaleExact")->GetComponent<DecorsScaleExactButton>();
    exact.OnButtonClick();
    Frames(2);
    EXPECT_FALSE(WindowsManager::IsWindowOpened("InputDialog")) << "with nothing selected nothing asks";

    a.decorInfo->scale = {-1.f, 0.5f, 2.f};
    touch.AddDecorToSelection(a);
    touch.AddDecorToSelection(b);
    // This call multiplies each axis and keeps its sign: (-1, 0.5, 2) times 2 gives (-2, 1, 4).
    exact.ScaleDecors(2.f);
    EXPECT_EQ(a.decorInfo->scale, glm::vec3(-2.f, 1.f, 4.f));
    EXPECT_EQ(b.pivot->transform().localScale(), glm::vec3(2.f));
    // This call replaces the scale outright, so the mirrored x of -2 becomes a plain 0.5.
    exact.ScaleDecorsExact({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(a.decorInfo->scale, glm::vec3(0.5f));
    // Each call makes one step, although two decorations are selected.
    EXPECT_EQ(historyChanges, 2);

    // Spaces around a number are accepted, but anything left over after it is not. 1e39 is refused
    // because it is beyond the largest float, about 3.4e38.
    const std::pair<const char*, bool> texts[] = {{"2", true},  {" -1.5 ", true}, {"nan", false}, {"inf", false},
                                                  {"1e39", false}, {"2x", false}, {"", false}};
    for (auto [text, ok] : texts) EXPECT_EQ(ParseFiniteFloat(text).has_value(), ok) << text;
}

TEST_F(ButtonsTest, TheColumnKeepsOnlyItsListedButtonsAndOpensAtOnceOrFolds) {
    engine::Node& root = engine::CreateNode("Column");
    root.AddComponent<engine::RectTransform>();
    engine::Node& grid = root.AddChild("Grid");
    grid.AddComponent<engine::RectTransform>();
    auto& group = grid.AddComponent<engine::CanvasGroup>();
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.padding = {10.f, 10.f, 40.f, 20.f};
    layout.spacing = {0.f, 16.f};
    engine::Node& kept = grid.AddChild("Kept");
    grid.AddChild("Unlisted");
    engine::Node& stranger = engine::CreateNode("Stranger");
    auto& column = root.AddComponent<RightSideButtons>();
    // The list and the grid disagree on purpose: Stranger is listed but is no child of the grid,
    // and Unlisted is a child but not listed. Only Kept is both, and only it survives the start.
    column.activeButtons = {kept, stranger};
    Frames(2);
    // TearDown fails on any logged error, so the one expected about Stranger is taken out and
    // others still count.
    errors.erase(std::remove_if(errors.begin(), errors.end(),
                                [](const std::string& e) { return e.find("name = Stranger") != std::string::npos; }),
                 errors.end());
    EXPECT_EQ(column.activeButtons.size(), 1u);
    EXPECT_EQ(grid.childCount(), 1u);
    EXPECT_FALSE(kept.activeSelf());
    // The column starts folded: invisible, without its top padding of 40, and with a spacing of 16
    // - 40 = -24.
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(layout.padding.top, 0.f);
    EXPECT_EQ(layout.spacing.y, 16.f - 40.f);

    // No frame runs between this call and the checks, so the open layout has to be in place on
    // return.
    column.Show(true);
    EXPECT_TRUE(kept.activeSelf());
    EXPECT_EQ(group.alpha, 1.f);
    EXPECT_EQ(layout.padding.top, 40.f);

    // Folding while it opens starts from where it is, without a jump.
    column.Hide(true);
    column.Show(false);
    Frames(6);
    // The fold below has to start part of the way, and the assertion makes sure that the opening
    // has begun.
    const float opened = column.animationFactor;
    ASSERT_GT(opened, 0.f);
    column.InvertState();
    Frames(1);
    // The margin of 0.15 allows for one frame of movement, and the check that follows rules out a
    // jump straight to the folded state.
    EXPECT_LE(column.animationFactor, opened + 0.15f);
    EXPECT_GT(column.animationFactor, 0.f);
    Seconds(0.4f);
    EXPECT_EQ(column.animationFactor, 0.f);
    EXPECT_FALSE(kept.activeSelf());
}

}  // namespace
}  // namespace controlstest
