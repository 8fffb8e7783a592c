/*
 * Feeds touches, mouse moves and keys to the touch manager and checks the drag, zoom and tap
 * gestures it raises, and what a camera and a long press handler do with input. Input passes
 * through a frame before the manager's static events fire; the fixture's handlers copy each
 * gesture into a list that the tests read. Finger only sends an event and needs Frames after it,
 * so several fingers can move within one frame, while MouseMove runs its frame itself. Tests call
 * Clear to drop the gestures of their setup before the step they measure.
 */
#include "camera/touch/touch_manager.h"

#include "camera/touch/long_press_handler.h"
#include "camera_fixture.h"
#include "designer/ui/search_tags_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace cameratest {
namespace {

using Kind = engine::InputEvent::Kind;

// Gestures of a frame, as the subscribers hear them.
class TouchManagerTest : public CameraTest {
  protected:
    // The UI system exists before the touch manager is first asked for and before any frame runs,
    // so the manager can test fingers against the UI from the start.
    TouchManagerTest() {
        ui = std::make_unique<engine::UiSystem>();
        ui->SetScreenSize({540.f, 960.f});
        TouchManager::instance();
        TouchManager::OnDrag().Add([this](const DragGesture& g) { drags.push_back(g); });
        TouchManager::OnZoom().Add([this](const ZoomGesture& g) { zooms.push_back(g); });
        TouchManager::OnTap().Add([this](const TapGesture& g) { taps.push_back(g); });
        Frames(1);
    }
    ~TouchManagerTest() override {
        // The events are static and the handlers capture this, so they must not outlive the
        // fixture. Clear drops every subscriber, not only those added here.
        TouchManager::OnDrag().Clear();
        TouchManager::OnZoom().Clear();
        TouchManager::OnTap().Clear();
    }
    // A panel over the bottom of the screen, as a palette strip would be.
    void AddBottomPanel() {
        engine::Node& canvas = engine::Scenes().persistentScene().root().AddChild("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The canvas is laid out before the panel is added, and again afterwards so that the
        // panel's rectangle is up to date when a touch is tested against it.
        ui->Layout();
        engine::Node& panel = canvas.AddChild("Panel");
        auto& rt = panel.AddComponent<engine::RectTransform>();
        // Anchored to both bottom corners with its pivot on the bottom edge, the panel spans the
        // full width and grows upward by its 400 units of height. The tests use y = 100 as a point
        // on it and y = 700 as one above it.
        rt.SetAnchorMin({0.f, 0.f});
        rt.SetAnchorMax({1.f, 0.f});
        rt.SetPivot({0.5f, 0.f});
        rt.SetSizeDelta({0.f, 400.f});
        panel.AddComponent<engine::UiImage>();
        ui->Layout();
    }
    void Finger(Kind kind, int id, glm::vec2 at) { Send(kind, id, at); }
    // Only the recorded gestures are dropped; touches still held in the manager go on.
    void Clear() {
        drags.clear();
        zooms.clear();
        taps.clear();
    }

    std::unique_ptr<engine::UiSystem> ui;
    std::vector<DragGesture> drags;
    std::vector<ZoomGesture> zooms;
    std::vector<TapGesture> taps;
};

TEST_F(TouchManagerTest, AFingerThatLandsOnTheUiNeverBecomesASceneTouch) {
    AddBottomPanel();
    ASSERT_TRUE(TouchManager::IsPointerOverUIObject(glm::vec3(270, 100, 0)));
    EXPECT_FALSE(TouchManager::IsPointerOverUIObject(glm::vec3(270, 700, 0)));

    Finger(Kind::TouchDown, 3, {270, 100});
    Frames(1);
    // Where the finger landed decides, so moving off the panel does not turn it into a scene
    // touch, and lifting it over the scene is no tap.
    Finger(Kind::TouchMove, 3, {270, 700});
    Frames(3);
    EXPECT_TRUE(TouchManager::sceneTouches().empty());
    EXPECT_TRUE(drags.empty());
    Finger(Kind::TouchUp, 3, {270, 700});
    Frames(1);
    EXPECT_TRUE(taps.empty());

    // One landing on the scene stays one when it slides over the panel.
    Finger(Kind::TouchDown, 4, {270, 700});
    Frames(1);
    Finger(Kind::TouchMove, 4, {270, 100});
    Frames(1);
    ASSERT_EQ(TouchManager::sceneTouches().size(), 1u);
    EXPECT_EQ(drags.back().dragDelta, glm::vec3(0, -600, 0));
}

TEST_F(TouchManagerTest, AFingerIdUsedAgainRightAfterItEndedStartsWithoutAJump) {
    Finger(Kind::TouchDown, 2, {100, 500});
    Frames(1);
    Finger(Kind::TouchUp, 2, {100, 500});
    Frames(1);
    Clear();
    // Were the old position of id 2 carried over, the first drag would jump by (300, 300).
    Finger(Kind::TouchDown, 2, {400, 800});
    Frames(1);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].touch.phase, engine::TouchPhase::Began);
    EXPECT_EQ(drags[0].dragDelta, glm::vec3(0.f));
}

TEST_F(TouchManagerTest, TapsAreThoseThatStayWithinAFiftiethOfTheScreenHeight) {
    engine::Screen::SetSize({1080, 2400});  // threshold 48 px
    struct Case {
        float away;
        bool tap;
    };
    int id = 10;
    for (const Case c : {Case{40.f, true}, Case{60.f, false}}) {
        SCOPED_TRACE(c.away);
        Clear();
        Finger(Kind::TouchDown, id, {500, 1200});
        Frames(1);
        Finger(Kind::TouchMove, id, {500 + c.away, 1200});
        Frames(1);
        // The finger returns to its starting point before it lifts, so the farthest excursion
        // counts and not the end point: 40 pixels away and back is a tap, 60 is not.
        Finger(Kind::TouchMove, id, {500, 1200});
        Frames(1);
        Finger(Kind::TouchUp, id, {500, 1200});
        Frames(1);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u);
        ++id;
    }
}

TEST_F(TouchManagerTest, TwoFingersZoomAndPanThreeRaiseNothing) {
    Finger(Kind::TouchDown, 5, {100, 500});
    Finger(Kind::TouchDown, 6, {300, 500});
    Frames(1);
    Clear();
    // The gap goes from 200 to 240 pixels, a zoom of 40, and the midpoint from (200, 500) to (210,
    // 520), a pan of (10, 20). Both moves are sent before the frame, so they make one gesture.
    Finger(Kind::TouchMove, 5, {90, 520});
    Finger(Kind::TouchMove, 6, {330, 520});
    Frames(1);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_TRUE(drags.empty());
    EXPECT_FLOAT_EQ(zooms[0].zoomDelta, 40.f);
    EXPECT_EQ(zooms[0].panDelta, glm::vec3(10, 20, 0));
    EXPECT_EQ(zooms[0].center, glm::vec3(210, 520, 0));

    Finger(Kind::TouchDown, 7, {500, 500});
    Frames(1);
    // Clearing after the third finger's first frame leaves only what three resting fingers raise,
    // which is nothing.
    Clear();
    Frames(2);
    EXPECT_TRUE(zooms.empty());
    EXPECT_TRUE(drags.empty());
    Finger(Kind::TouchUp, 7, {500, 500});
    // The two remaining fingers do not move here, so a zoom is raised for resting fingers too.
    Frames(2);
    EXPECT_FALSE(zooms.empty()) << "back to two";
}

TEST_F(TouchManagerTest, APinchOverTheDesignersTagListLeavesTheCameraAlone) {
    // Only the list itself holds the pinch off: a panel merely named or tagged so does not.
    for (const bool isList : {false, true}) {
        SCOPED_TRACE(isList);
        AddBottomPanel();
        engine::Node& panel = *engine::Scenes().persistentScene().root().Find("Canvas/Panel");
        // Name and tag are the same in both rounds; the SearchTagsList component is the only
        // difference.
        panel.SetName("SearchTagsList");
        panel.SetTag("SearchTagsList");
        if (isList) panel.AddComponent<SearchTagsList>();
        GameCamera& cam = MakeRig(false);
        cam.destDistance = 1.f;
        // Both fingers land on the scene; the first then slides over the panel while they spread.
        Finger(Kind::TouchDown, 1, {200, 700});
        Finger(Kind::TouchDown, 2, {340, 700});
        Frames(1);
        // The fingers go from 140 to 740 pixels apart (240 across, 700 up), a spread that brings
        // the camera closer unless the list holds it off.
        Finger(Kind::TouchMove, 1, {150, 100});
        Finger(Kind::TouchMove, 2, {390, 800});
        Frames(1);
        ASSERT_FALSE(zooms.empty());
        if (isList)
            EXPECT_EQ(cam.destDistance, 1.f);
        else
            EXPECT_LT(cam.destDistance, 1.f);
        Finger(Kind::TouchUp, 1, {150, 100});
        Finger(Kind::TouchUp, 2, {390, 800});
        Frames(1);
        // Each round builds its own rig and canvas, and the lookup by path in the next round must
        // not find the old panel.
        engine::DestroyImmediate(*rig);
        engine::DestroyImmediate(*turntable);
        engine::DestroyImmediate(*engine::Scenes().persistentScene().root().Find("Canvas"));
        Clear();
    }
}

TEST_F(TouchManagerTest, TheMouseHeldStillDragsWithZeroDeltaAndAltMirrorsASecondFinger) {
    MouseDown({200, 400});
    Clear();
    MouseMove({200, 400});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].dragDelta, glm::vec3(0.f));
    MouseUp({200, 400});

    Send(Kind::MouseMove, 0, {270, 480});
    Key(Kind::KeyDown, engine::Key::LeftAlt);
    Frames(1);
    MouseDown({300, 480});
    ASSERT_EQ(TouchManager::touches().size(), 2u);
    // The second finger is the pointer mirrored about (270, 480): 300 is 30 to the right, so its
    // partner is at 240.
    EXPECT_EQ(TouchManager::touches()[1].position, glm::vec2(240, 480));
    EXPECT_EQ(TouchManager::GetSecondTouch({300, 480, 0}), glm::vec3(240, 480, 0));
    Clear();
    MouseMove({310, 480});
    ASSERT_EQ(zooms.size(), 1u);
    // Moving the pointer by 10 moves the mirrored finger by 10 the other way, from 240 to 230, so
    // the gap grows from 60 to 80.
    EXPECT_FLOAT_EQ(zooms[0].zoomDelta, 20.f);
    MouseUp({310, 480});
    // Alt is still down here, so letting go of the mouse button alone removes both touches.
    Frames(1);
    EXPECT_TRUE(TouchManager::touches().empty()) << "releasing ends the emulation";
}

TEST_F(TouchManagerTest, ALongPressFiresOnceAtItsDurationAndNotWhenLetGoBefore) {
    auto& node = engine::Scenes().persistentScene().root().AddChild("Hold");
    auto& press = node.AddComponent<LongPressHandler>();
    int fired = 0;
    press.OnLongPress.Add([&] { ++fired; });
    engine::PointerEventData e;
    press.OnPointerDown(e);
    Seconds(1.9f);
    press.OnPointerUp(e);
    // Waiting on after the release shows that the press was cancelled, not merely late.
    Seconds(1.f);
    EXPECT_EQ(fired, 0);
    // The same handler can be pressed again, and holding on long after it has fired does not fire
    // it a second time.
    press.OnPointerDown(e);
    Seconds(5.f);
    EXPECT_EQ(fired, 1);
    // The far edges count as inside: x = 540 is within a 540 wide screen, 541 is not.
    EXPECT_TRUE(TouchManager::IsWithinScreenSpace({540, 960, 0}));
    EXPECT_FALSE(TouchManager::IsWithinScreenSpace({541, 10, 0}));
}

}  // namespace
}  // namespace cameratest
