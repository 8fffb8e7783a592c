// The drag handles of the context menus, pressed and dragged with the mouse
// through the engine's input: the amounts per screen width, one undo step per
// drag, the limits and what the left Control key does to them.

#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>

#include "app/shell_view.h"
#include "app/templates.h"

#include "controls_fixture.h"
#include "designer/controls/context_menu_icons.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/decor_shift_controls.h"
#include "designer/controls/decor_transform_controls.h"
#include "designer/controls/topping_context_menu.h"
#include "designer/history/cake_edit_history.h"
#include "designer/ui/cake_layer_selection_window.h"

namespace controlstest {
namespace {

using Kind = engine::InputEvent::Kind;

// Puts one decoration under the menu so that a test can drag the handles of a chosen group. The
// menu is given the address of the list kept here, not a list of its own, so the list is a member
// and outlives the helper that fills it.
class DragControlsTest : public ControlsTest {
  protected:
    // One decoration selected, its menu shown on the given group of controls.
    CakeDecor& SelectOne(int group = 0) {
        CakeDecor& d = AddDecor({0.05f, 0.1f, 0.f});
        // A frame passes after the decoration is added and another after the menu is shown, so
        // that both have been updated before a test reads handle positions from the screen.
        Frames(1);
        selection = {engine::Ref<CakeDecor>(d)};
        menus.decor->SetDecors(&selection);
        menus.decor->SetDecor(&d);
        // The index alone switches nothing here: ApplyControlsGroups follows it, so the wanted
        // group is in place before the menu is shown.
        menus.decor->controlsGroupIndex = group;
        menus.decor->ApplyControlsGroups();
        menus.decor->Show();
        Frames(1);
        return d;
    }
    // Path of the row that stands for group 0. The handles of group 1 lie under Moves instead, so
    // a test that uses this prefix must select group 0.
    static constexpr const char* kGroup0 = "DecorContextMenu/Content/Row/Transform/";
    DecorList selection;
};

TEST_F(DragControlsTest, ToppingTurnsByFiveDegreesPerRadianOfScreenWidthAsOneUndoStep) {
    MakeScene();
    CakeTopping& topping = AddTopping(1);
    menus.topping->SetTopping(&topping);
    menus.topping->Show();
    Frames(2);
    // The position is read once, before the press, and every later event is measured from it.
    const glm::vec2 handle = At("ToppingContextMenu/Content/Row/Rotate");

    Send(Kind::MouseDown, handle);
    // The pressed handle keeps the drag far outside its rectangle while the menu is invisible.
    for (int i = 1; i <= 6; ++i) Send(Kind::MouseMove, handle - glm::vec2(kScreen.x * 0.5f * i / 6.f, 0.f));
    EXPECT_EQ(menus.topping->content->alpha, 0.f);
    // The moves turn the topping live, but the history hears of the drag only once, at the
    // release.
    EXPECT_EQ(historyChanges, 0) << "nothing is recorded before the release";
    // The release is at the point of the last move, so it adds no movement of its own.
    Send(Kind::MouseUp, handle - glm::vec2(kScreen.x * 0.5f, 0.f));

    const LayerInfo& info = *cake->GetLayer(1)->layerInfo;
    // Half the width is 0.5 radian, or 28.64789 degrees; times the gain 5 that gives 143.2394. A
    // drag to the left counts as positive.
    EXPECT_NEAR(info.toppingAngle, 143.2394f, 1e-3f);
    EXPECT_EQ(topping.rotationAngle, info.toppingAngle);
    EXPECT_EQ(historyChanges, 1);
    EXPECT_EQ(menus.topping->content->alpha, 1.f);

    controller->history->Undo(*cake);
    // The reference still names the tier's record, so this reads what Undo put back into that same
    // object.
    EXPECT_EQ(info.toppingAngle, 0.f);
    EXPECT_NEAR(topping.transform().localEulerAngles().y, 0.f, 1e-4f);
}

TEST_F(DragControlsTest, APressWithoutMovementRecordsNothingAndKeepsTheRecord) {
    MakeScene();
    CakeDecor& d = SelectOne();
    // 420 degrees is more than a full turn. A record rebuilt from the rotation could come back as
    // an equivalent angle such as 60, so the exact comparison at the end shows that the clicks
    // wrote nothing.
    d.decorInfo->pivot = {0.f, 420.f, -30.f};
    d.pivot->transform().SetLocalEulerAngles(d.decorInfo->pivot);
    d.decorInfo->distance = 0.01f;
    // The pivot is moved to match the record. If the two disagreed, even a click without movement
    // on Shift would record a change.
    d.pivot->transform().SetLocalPosition({0.f, 0.01f, 0.f});
    for (const char* handle : {"Rotate", "Roll", "Scale", "Shift"}) {
        Click(At(std::string(kGroup0) + handle));
        EXPECT_EQ(historyChanges, 0) << handle;
    }
    EXPECT_EQ(d.decorInfo->pivot, glm::vec3(0.f, 420.f, -30.f));
    EXPECT_EQ(d.decorInfo->distance, 0.01f);
}

TEST_F(DragControlsTest, VerticalMovementIsMeasuredAgainstTheWidthAndTheIconNamesTheAction) {
    MakeScene();
    CakeDecor& d = SelectOne();
    const glm::vec2 handle = At(std::string(kGroup0) + "Scale");
    Send(Kind::MouseDown, handle);
    // Two moves of 27 pixels make 54 in all. The result must depend on the whole distance and not
    // on the number of events.
    Send(Kind::MouseMove, handle + glm::vec2(0.f, 27.f));
    Send(Kind::MouseMove, handle + glm::vec2(0.f, 54.f));
    ContextMenuIcons& icons = *menus.icons;
    auto icon = [&](const char* name) -> engine::CanvasGroup& {
        for (auto& i : icons.icons)
            if (i->node().name() == name) return *i;
        // An unknown name throws, which fails the test with that name instead of handing back a
        // reference to nothing.
        throw std::runtime_error(name);
    };
    EXPECT_TRUE(icon("Scale").node().activeSelf());
    EXPECT_FALSE(icon("Rotate").node().activeSelf());
    Send(Kind::MouseUp, handle + glm::vec2(0.f, 54.f));
    // 54 of 540 pixels: 5.729578 degrees, times the gain 5 and 0.025 a degree.
    EXPECT_NEAR(d.decorInfo->scale.x, 1.f + 0.025f * 5.f * 5.729578f, 1e-4f);
    Seconds(0.6f);
    EXPECT_FALSE(icon("Scale").node().activeSelf()) << "the icon fades out after the release";
    EXPECT_EQ(historyChanges, 1);
}

TEST_F(DragControlsTest, SnappingTurnsInQuarterTurnsOnceTheMovementAddsUpToOne) {
    MakeScene();
    CakeDecor& d = SelectOne();
    const glm::vec2 handle = At(std::string(kGroup0) + "Rotate");
    // Control goes down before the press and comes up after the release, so the whole drag is a
    // snapping one.
    Key(engine::Key::LeftCtrl, true);
    Send(Kind::MouseDown, handle);
    // 90 degrees at gain 15 is 6 degrees of drag: 56.5 pixels of 540. Steps of 20 pixels add up.
    Send(Kind::MouseMove, handle - glm::vec2(20.f, 0.f));
    // 40 of 540 pixels are 4.24 degrees, times 15 makes 63.7: still short of 90.
    Send(Kind::MouseMove, handle - glm::vec2(40.f, 0.f));
    EXPECT_NEAR(d.pivot->transform().localEulerAngles().y, 0.f, 1e-4f) << "below a step nothing turns";
    // 60 pixels make 95.5 degrees, which passes 90 and turns the decoration once.
    Send(Kind::MouseMove, handle - glm::vec2(60.f, 0.f));
    EXPECT_NEAR(d.pivot->transform().localEulerAngles().y, 90.f, 1e-3f);
    // Counted from the new reference, these 20 pixels are only 31.8 degrees. Counted from the
    // press they would be 127.3, enough for another turn.
    Send(Kind::MouseMove, handle - glm::vec2(80.f, 0.f));
    EXPECT_NEAR(d.pivot->transform().localEulerAngles().y, 90.f, 1e-3f) << "the reference moved to the pointer";
    Send(Kind::MouseUp, handle - glm::vec2(80.f, 0.f));
    Key(engine::Key::LeftCtrl, false);
    EXPECT_NEAR(d.decorInfo->pivot.y, 90.f, 1e-3f);
    EXPECT_EQ(historyChanges, 1);
}

TEST_F(DragControlsTest, ScaleKeepsProportionsAndSignsWithinItsLimitsUnlessControlIsHeld) {
    MakeScene();
    CakeDecor& d = SelectOne();
    // A negative x stands for a mirrored decoration, and y and z differ from it in size, so a lost
    // sign or a lost proportion shows up in the results.
    d.decorInfo->scale = {-1.f, 0.5f, 0.5f};
    d.pivot->transform().SetLocalScale(d.decorInfo->scale);
    const std::string scale = std::string(kGroup0) + "Scale";

    // 800 pixels ask for about 10.6 more, far past the limit. x stops at a size of 3, three times
    // its start, and the same factor takes 0.5 to 1.5.
    DragHandle(scale, 0.f, 800.f, 8);
    EXPECT_EQ(d.decorInfo->scale, glm::vec3(-3.f, 1.5f, 1.5f));
    DragHandle(scale, 0.f, -800.f, 8);
    // The lower limit is 0.2 for x, a fifth of the first scale, so y comes to 0.1 and the
    // mirroring survives.
    EXPECT_NEAR(d.decorInfo->scale.x, -0.2f, 1e-6f);
    EXPECT_NEAR(d.decorInfo->scale.y, 0.1f, 1e-6f);

    Key(engine::Key::LeftCtrl, true);
    DragHandle(scale, 0.f, 900.f, 8);
    EXPECT_LT(d.decorInfo->scale.x, -3.f) << "left Control lifts the upper limit";
    // Dragged far below zero, the decoration stops at a small positive size instead of passing
    // through a zero scale.
    DragHandle(scale, 0.f, -2000.f, 8);
    Key(engine::Key::LeftCtrl, false);
    EXPECT_NEAR(d.decorInfo->scale.x, -DecorScaleControls::kSmallestScale, 1e-6f);
    EXPECT_GT(d.decorInfo->scale.y, 0.f);
    // Keeping proportions across a zero scale would mean dividing by zero, which would leave
    // infinity or NaN here.
    EXPECT_TRUE(std::isfinite(d.decorInfo->scale.z));
    // Four drags, four steps: a drag that ends at a limit still counts as one.
    EXPECT_EQ(historyChanges, 4);
}

TEST_F(DragControlsTest, ShiftStaysInItsNormalOrIncreasedRangeAndControlLiftsBoth) {
    MakeScene();
    CakeDecor& d = SelectOne();
    // The arrow points up the screen: an upward drag lifts the decoration.
    menus.decor->shiftControls->SetAngle(1.5707964f);
    const std::string shift = std::string(kGroup0) + "Shift";
    struct Case {
        bool increased, control;
        float dy, distance;
    };
    // Each case starts where the one before ended, so the order matters. 900 pixels are enough to
    // cross either range from end to end, and the result is the limit itself.
    const Case cases[] = {
        {false, false, 900.f, 0.02f},  {false, false, -900.f, -0.015f},
        {true, false, 900.f, 0.1f},    {true, false, -900.f, -0.09f},
    };
    for (const Case& c : cases) {
        DecorContextMenu::SetIncreseShift(c.increased);
        EXPECT_EQ(DecorContextMenu::GetIncreaseShift(), c.increased);
        DragHandle(shift, 0.f, c.dy, 10);
        EXPECT_NEAR(d.decorInfo->distance, c.distance, 1e-6f) << c.increased << " " << c.dy;
    }
    // The last case left the decoration at -0.09, outside the normal range that applies again from
    // here. With Control held, the upward drag must still carry it past the normal top of 0.02.
    DecorContextMenu::SetIncreseShift(false);
    Key(engine::Key::LeftCtrl, true);
    DragHandle(shift, 0.f, 900.f, 10);
    Key(engine::Key::LeftCtrl, false);
    EXPECT_GT(d.decorInfo->distance, 0.02f);
}

TEST_F(DragControlsTest, AShiftEndingExactlyAtTheOriginStoresATinyDistance) {
    MakeScene();
    CakeDecor& d = SelectOne();
    // The record still says 5 mm while the pivot stands at its origin, height 0.
    d.decorInfo->distance = 0.005f;
    // The test rests on the pivot being at exactly 0 while the record is not, so it stops here if
    // that does not hold.
    ASSERT_EQ(d.pivot->transform().localPosition().y, 0.f);
    Click(At(std::string(kGroup0) + "Shift"));
    // The click moves nothing, but the release takes the pivot's height as the new distance and
    // stores kZeroDistance in place of 0. The record thereby changes from 0.005, which makes one
    // undo step.
    EXPECT_EQ(d.decorInfo->distance, DecorShiftControls::kZeroDistance);
    EXPECT_EQ(historyChanges, 1);
}


// The tier picker as its scene template makes it, reduced to one row per tier and no looks.
engine::Node& BuildPicker(engine::Node* parent) {
    auto& root = ShellView::Stretch(parent, CakeLayerSelectionWindow::kName);
    auto& content = ShellView::Sized(&root.node(), "container", {600.f, 600.f});
    auto& group = content.node().AddComponent<engine::CanvasGroup>();
    auto made = std::make_unique<CakeLayerSelectionWindow>();
    // The container is set before the component joins its node, so it is already there for
    // whatever runs on joining.
    made->container.Reset(&group);
    // Moving the unique_ptr hands over ownership without moving the window itself, so this
    // reference stays good after the move.
    CakeLayerSelectionWindow& window = *made;
    root.node().AddComponent(std::move(made));
    auto& row = ShellView::Sized(&content.node(), "ItemSource", {500.f, 100.f});
    row.node().AddComponent<engine::UiImage>();
    row.node().AddComponent<engine::Button>();
    window.itemSource = row.node().AddComponent<CakeLayerSelectionItem>();
    // The row is only a pattern for the tiers' rows. It stays inactive, and the test tells the
    // real rows from it by that.
    row.node().SetActive(false);
    return root.node();
}

TEST_F(DragControlsTest, RelativeRotationTurnsAboutTheCakeOrAPickedTiersAxis) {
    MakeScene();
    CakeDecor& d = SelectOne(1);
    const std::string handle = "DecorContextMenu/Content/Row/Moves/AxisRotate";
    const glm::vec3 start = d.transform().position();
    // A quarter of the width to the left: 5 x 14.32 degrees about the cake's vertical axis.
    DragHandle(handle, -kScreen.x * 0.25f, 0.f, 4);
    const glm::vec3 turned = d.transform().position();
    // Turning about the vertical axis keeps the distance from it and the height; only the
    // direction changes.
    EXPECT_NEAR(glm::length(glm::vec2(turned.x, turned.z)), glm::length(glm::vec2(start.x, start.z)), 1e-5f);
    EXPECT_NEAR(turned.y, start.y, 1e-5f);
    // The decoration's own turn follows the orbit by the same angle: 5 x 14.32394 = 71.61972
    // degrees.
    EXPECT_NEAR(d.decorInfo->rot.y, 71.61972f, 1e-3f);
    EXPECT_EQ(historyChanges, 1);

    // Control with the right button held opens the tier picker instead of dragging.
    Templates::Register("Windows/CakeLayerSelectionWindow", BuildPicker);
    CakeLayer& top = *cake->GetLayer(0);
    // The top tier is moved aside because its axis would otherwise coincide with the cake's, and
    // the two turns could not be told apart.
    top.transform().SetPosition(top.transform().position() + glm::vec3(0.2f, 0.f, 0.f));
    Key(engine::Key::LeftCtrl, true);
    // The right button goes down first and comes up last, so it is held during the whole left
    // click.
    Send(Kind::MouseDown, At(handle), static_cast<int>(engine::MouseButton::Right));
    Send(Kind::MouseDown, At(handle));
    Send(Kind::MouseUp, At(handle));
    Send(Kind::MouseUp, At(handle), static_cast<int>(engine::MouseButton::Right));
    Frames(2);
    auto* picker = dynamic_cast<CakeLayerSelectionWindow*>(WindowsManager::GetOpenedWindow(CakeLayerSelectionWindow::kName));
    ASSERT_TRUE(picker);
    EXPECT_EQ(historyChanges, 1) << "no drag started";
    std::vector<CakeLayerSelectionItem*> rows;
    for (auto* row : picker->node().GetComponentsInChildren<CakeLayerSelectionItem>())
        if (row->node().activeSelf()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    // The first row stands for tier 0, the top one, as the axis checked below confirms.
    rows[0]->OnPointerClick();
    Frames(2);

    // A Control-drag now turns about the top tier's axis, which stands 20 cm aside.
    auto* rotate = menus.root->Find(handle)->GetComponent<DecorRelativeRotateControls>();
    EXPECT_EQ(rotate->customAxisTransform.get(), &top.node());
    ASSERT_TRUE(rotate->axisObj);
    EXPECT_TRUE(rotate->axisObj->activeSelf()) << "the axis line shows while Control is held";
    // Measured anew, since the first drag has already moved the decoration away from its start.
    const glm::vec3 before = d.transform().position();
    const glm::vec3 axis = top.transform().position();
    DragHandle(handle, -kScreen.x * 0.25f, 0.f, 4);
    Key(engine::Key::LeftCtrl, false);
    Frames(1);
    const glm::vec3 after = d.transform().position();
    // The distance is now kept from the shifted axis, not from the cake's.
    EXPECT_NEAR(glm::length(glm::vec2(after.x - axis.x, after.z - axis.z)),
                glm::length(glm::vec2(before.x - axis.x, before.z - axis.z)), 1e-5f);
    EXPECT_FALSE(rotate->axisObj->activeSelf());
    EXPECT_EQ(historyChanges, 2);
}

}  // namespace
}  // namespace controlstest
