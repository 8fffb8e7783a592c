/*
 * Drives the orbit camera with queued input and direct calls, and checks the state it reaches
 * after a known number of frames. Gestures and moves set the destinations (`destAngles`,
 * `destPan`, `destDistance`), while the shown `angles` and `distance` follow them frame by frame,
 * so a test reads a destination for what was asked and a shown value for what the player sees.
 * Rigs built without the rotator use the camera's own coasting; those built with it cover the spin
 * after a win, braking and the handover to a pinch. The mouse helpers each run one frame, whereas
 * Send and Key only queue their event.
 */
#include "camera/game_camera.h"

#include "camera_fixture.h"
#include "engine/core/clip_player.h"

namespace cameratest {
namespace {

using Kind = engine::InputEvent::Kind;

TEST_F(CameraTest, TheVerticalViewKeepsThePhonesWidthOnTallScreensAndWidensOnBroadOnes) {
    struct Case {
        glm::ivec2 screen;
        float fov, widthFactor;
    };
    // The tall screen keeps the horizontal view of 540 x 960: tan(15) * 0.5625 / 0.45 = 0.335, the
    // tangent of 18.5 degrees, so the full angle is 37. The broad one keeps 30 degrees and reports
    // 0.75 / 0.5625 = 1.3333 as its width factor.
    const Case cases[] = {
        {{540, 960}, 30.f, 1.f}, {{450, 1000}, 37.0f, 1.f}, {{768, 1024}, 30.f, 1.3333f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        engine::Screen::SetSize(c.screen);
        GameCamera& cam = MakeRig(false);
        EXPECT_NEAR(cam.camera->fieldOfView, c.fov, 0.05f);
        EXPECT_NEAR(cam.screenWidthFactor, c.widthFactor, 1e-3f);
        EXPECT_EQ(cam.camera->farClipPlane, 30.f);
        engine::DestroyImmediate(*rig);
    }
}

TEST_F(CameraTest, StartTakesTheScenePlacementAndStartLimits) {
    // The distance differs from MakeRig's default of 1, which shows that the values come from the
    // placed nodes.
    GameCamera& cam = MakeRig(false, 25.f, 0.9f);
    EXPECT_EQ(GameCamera::instance(), &cam);
    EXPECT_NEAR(cam.angles.x, 25.f, 1e-4f);
    EXPECT_NEAR(cam.distance, 0.9f, 1e-5f);
    EXPECT_NEAR(cam.cakeDistance, 0.9f, 1e-5f);
    EXPECT_NEAR(cam.minDistance, 0.36f, 1e-6f);
    EXPECT_NEAR(cam.maxDistance, 1.5f, 1e-6f);
}

TEST_F(CameraTest, ALevelOpensTurnedAwayAndFartherAndSwingsToPitch55InTwoSeconds) {
    GameCamera& cam = MakeRig(false, 25.f, 1.f);
    int completes = 0;
    // The handler writes to a local of this test through an event reached by a static function, so
    // it must be removed before the body ends.
    const auto counting = GameCamera::OnStartComplete().Add([&] { ++completes; });
    cam.ShowStart(true);
    EXPECT_NEAR(cam.angles.y, -60.f, 1e-4f);
    EXPECT_NEAR(cam.distance, 1.4f, 1e-5f);
    EXPECT_TRUE(cam.isStart);
    Seconds(1.f);
    EXPECT_GT(cam.destAngles.x, 30.f);
    EXPECT_LT(cam.destAngles.x, 50.f);
    Seconds(1.1f);
    EXPECT_FALSE(cam.isStart);
    EXPECT_NEAR(cam.destAngles.x, 55.f, 1e-3f);
    EXPECT_NEAR(cam.destAngles.y, 0.f, 1e-3f);
    EXPECT_NEAR(cam.destDistance, 1.f, 1e-4f);
    EXPECT_EQ(completes, 2) << "raised on completion and again on the kill that follows it";
    // The destinations have arrived, but the shown angles and the turntable trail them and need
    // this extra second to settle.
    Seconds(1.f);
    EXPECT_NEAR(cam.angles.x, 55.f, 0.01f);
    EXPECT_NEAR(turntable->transform().eulerAngles().y, 0.f, 0.05f);

    // From yaw -150 the opening yaw is -90: -210 would be past the half turn.
    cam.SetAngles({25.f, -150.f, 0.f});
    cam.ShowStart(false);
    EXPECT_NEAR(cam.angles.y, -90.f, 1e-4f);
    GameCamera::OnStartComplete().Remove(counting);  // the count ends with this test
}

TEST_F(CameraTest, AYawPastTheHalfTurnWrapsWithoutSpinningBack) {
    GameCamera& cam = MakeRig(false);
    cam.SetAngles({25.f, 175.f, 0.f});
    // 190 wraps to -170, and the shown 175 must shift by the same 360 to -185. The gap stays 15
    // degrees; wrapping the destination alone would leave 345 to spin back through.
    cam.destAngles.y = 190.f;
    Frames(1);
    EXPECT_NEAR(cam.destAngles.y, -170.f, 1e-4f);
    EXPECT_LT(cam.angles.y, -180.f + 10.f);
    EXPECT_GT(cam.angles.y, -186.f) << "moved by the same whole turn, then toward -170";
}

TEST_F(CameraTest, DragsOverreachThePitchLimitsBySpringsAndSettleBackOnRelease) {
    GameCamera& cam = MakeRig(false);
    Frames(2);
    // Dragging down looks down on the cake from higher up (screen y grows upward).
    Drag({270, 900}, {270, 50}, 40);
    // While the finger is down the pitch may pass its upper limit of 84 by 4 degrees, and the
    // lower limit of -5 by 10. The drags of 850 pixels are long enough to use up both springs, and
    // release puts the destination back on the limit.
    EXPECT_NEAR(cam.destAngles.x, 88.f, 1e-3f);
    MouseUp({270, 50});
    Frames(1);
    EXPECT_NEAR(cam.destAngles.x, 84.f, 1e-3f);

    Drag({270, 50}, {270, 900}, 40);
    EXPECT_NEAR(cam.destAngles.x, -15.f, 1e-3f);
    MouseUp({270, 900});
    Frames(1);
    EXPECT_NEAR(cam.destAngles.x, -5.f, 1e-3f);
}

TEST_F(CameraTest, WithoutARotatorAFlingCoastsAndFadesWhileAVerticalSwipeStopsDead) {
    GameCamera& cam = MakeRig(false);
    Frames(2);
    Drag({100, 480}, {400, 480}, 6);
    MouseUp({400, 480});
    // MouseUp has already run the release frame, so this measures pure coasting.
    const float first = TurnOverOneFrame(cam);
    EXPECT_GT(first, 1.f) << "keeps turning after release";
    Seconds(0.35f);
    const float later = TurnOverOneFrame(cam);
    EXPECT_NEAR(later, first * 0.5f, first * 0.1f) << "halves in about 0.35 s";

    cam.SetAngles({25.f, 0.f, 0.f});
    // From here on the pitch alone is checked, so any yaw left over from the fling cannot affect
    // the result.
    Drag({270, 300}, {270, 600}, 6);
    MouseUp({270, 600});
    const float pitch = cam.destAngles.x;
    Seconds(0.5f);
    EXPECT_NEAR(cam.destAngles.x, pitch, 1e-4f);
}

TEST_F(CameraTest, APinchOvershootsDistanceAndPanBySpringsAndSnapsBackWhenTheFingersLift) {
    GameCamera& cam = MakeRig(false);
    // Raising the nearest distance to 0.8, close to the rig's 1, lets the pinch run into the limit
    // and its 0.06 of spring.
    cam.minDistance = 0.8f;
    Frames(2);
    // Left Alt with the button up mirrors a second finger about the mouse.
    Send(Kind::MouseMove, 0, {300, 480});
    Frames(1);
    Key(Kind::KeyDown, engine::Key::LeftAlt);
    Frames(1);
    MouseDown({300, 480});
    // The mouse goes 240 pixels right of the mirror's centre while the second finger goes as far
    // left, so the gap between them grows by 24 pixels a step.
    for (int i = 1; i <= 20; ++i) MouseMove({300.f + 12.f * i, 480});  // spread: nearer
    EXPECT_EQ(cam.dragMode, GameCamera::DragMode::Zoom);
    EXPECT_NEAR(cam.destDistance, 0.8f - 0.06f, 1e-4f);
    MouseUp({540, 480});
    Frames(1);
    EXPECT_NEAR(cam.destDistance, 0.8f, 1e-5f);
    EXPECT_EQ(cam.dragMode, GameCamera::DragMode::None);
    // The destination snapped back on release; the shown distance eases to it and is checked
    // later.
    Seconds(1.f);
    EXPECT_NEAR(cam.distance, 0.8f, 1e-3f);
}

TEST_F(CameraTest, ShiftMovesBothMirroredFingersForAPanThatSnapsBackWithinLimits) {
    GameCamera& cam = MakeRig(false);
    Frames(2);
    Send(Kind::MouseMove, 0, {300, 480});
    Key(Kind::KeyDown, engine::Key::LeftAlt);
    Frames(1);
    Key(Kind::KeyDown, engine::Key::LeftShift);
    MouseDown({300, 480});
    // With Shift both fingers move by the same 20 pixels a step, so their gap, and with it the
    // distance, stays put. The 400 pixels in all carry the pan past its limit of 0.1 to the end of
    // the 0.01 spring.
    for (int i = 1; i <= 20; ++i)
        MouseMove({300.f - 20.f * i, 480});  // both fingers left: camera right
    EXPECT_NEAR(cam.destPan.x, 0.1f + 0.01f, 1e-5f);
    EXPECT_NEAR(cam.destDistance, 1.f, 1e-4f) << "a pure pan does not zoom";
    MouseUp({-100, 480});
    Frames(1);
    EXPECT_NEAR(cam.destPan.x, 0.1f, 1e-6f);
}

TEST_F(CameraTest, LocksStopOnlyTheGesturesTheyName) {
    GameCamera& cam = MakeRig(false);
    cam.LockHorizontalRotation();
    Frames(2);
    // The drag is diagonal so that one gesture tests both axes: the locked yaw must ignore its 300
    // pixels across while the pitch still answers to the 200 down.
    Drag({100, 500}, {400, 300}, 10);
    MouseUp({400, 300});
    Seconds(0.5f);
    EXPECT_NEAR(cam.destAngles.y, 0.f, 1e-4f);
    EXPECT_GT(cam.destAngles.x, 25.5f);
}

TEST_F(CameraTest, SetAnglesShowsExactlyThoseAnglesAndForceDestPositionJumpsToTheDestinations) {
    GameCamera& cam = MakeRig(false);
    cam.SetAngles({40.f, 30.f, 0.f});
    Frames(1);
    EXPECT_NEAR(cam.angles.x, 40.f, 1e-4f);
    EXPECT_NEAR(cam.angles.y, 30.f, 1e-4f);

    cam.ToParams({60.f, 90.f, 0.f}, {0.05f, 0.f, 0.f}, 1.2f, 1.f);
    // Stopping halfway through the 1 s move leaves the shown values behind their destinations, so
    // the jump has something to close.
    Seconds(0.5f);
    cam.ForceDestPosition();
    EXPECT_EQ(cam.angles.y, cam.destAngles.y);
    EXPECT_EQ(cam.distance, cam.destDistance);
    EXPECT_NEAR(cam.pivot->transform().eulerAngles().x, cam.destAngles.x, 1e-3f);
    // The rig follows at its rate over the time that has passed: none since the frame, so far.
    const float rigY = rig->transform().localPosition().y;
    cam.destPosition.y = rigY + 1.f;
    cam.ForceDestPosition();
    EXPECT_NEAR(rig->transform().localPosition().y, rigY, 1e-5f);
    Frames(1);
    // The gap is exactly 1, so one frame at a rate of 10 covers 10 / 64 = 0.156 of it.
    EXPECT_NEAR(rig->transform().localPosition().y, rigY + 10.f * kStep, 1e-3f);

    const auto state = GameCameraExtensions::GetState(cam);
    GameCameraExtensions::SetState(cam, state);
    // A move still running would change the destinations during the next five frames and hide
    // whether the restored state holds.
    cam.KillAllTweens();
    Frames(5);
    EXPECT_NEAR(cam.angles.x, state.angles.x, 1e-4f);
    EXPECT_NEAR(cam.distance, state.distance, 1e-5f);
}

TEST_F(CameraTest, ToParamsTakesTheShortWayRound) {
    GameCamera& cam = MakeRig(false);
    cam.SetAngles({25.f, -170.f, 0.f});
    // The short way is 20 degrees down, from -170 to -190, rather than 340 up.
    cam.ToParams({25.f, 170.f, 0.f}, {}, 1.f, 1.f);
    Seconds(1.1f);
    EXPECT_NEAR(cam.destAngles.y, 170.f, 1e-3f) << "reached -190, wrapped to 170";
    EXPECT_LT(cam.destAngles.y - 360.f, -180.f);
}

TEST_F(CameraTest, ReplayCurvesKeyOnlyChangesAndDriveTheDestinationsOnce) {
    GameCamera& cam = MakeRig(false);
    cam.SetAngles({20.f, 0.f, 0.f});
    // Three stops a second apart, starting from pitch 20. The second repeats 25 and gets no key at
    // time 2, which leaves keys at 0, 1 and 3.
    cam.BuildParamsCurves({{25, 0, 0}, {25, 0, 0}, {40, 0, 0}}, {{}, {}, {}}, {1.f, 1.f, 1.f},
                          {1.f, 1.f, 1.f});
    const auto& keys = cam.paramsCurves->curveAnglesX.keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].time, 1.f);
    EXPECT_EQ(keys[2].time, 3.f);
    EXPECT_EQ(keys[2].value, 40.f);
    EXPECT_TRUE(keys[2].weightedIn && keys[2].weightedOut);
    EXPECT_EQ(keys[2].inWeight, 0.85f);
    EXPECT_EQ(cam.paramsCurves->curveDist.keys().size(), 1u) << "the distance never changed";

    cam.BuildParamsCurvesBasic({{25, 0, 0}, {25, 0, 0}, {40, 0, 0}}, {{}, {}, {}}, {1.f, 1.f, 1.f},
                               {1.f, 1.f, 1.f});
    // This variant keeps the repeated stop: the start and three stops make four keys.
    EXPECT_EQ(cam.paramsCurves->curveAnglesX.keys().size(), 4u);

    std::vector<float> steps;
    cam.ToParamsContinious(3.f, [&](float t) { steps.push_back(t); });
    Seconds(3.2f);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 3.f);
    EXPECT_NEAR(cam.destAngles.x, 40.f, 1e-3f);
    EXPECT_FALSE(cam.paramsTween.IsActive());

    // The same curves through the clip player.
    cam.SetAngles({0.f, 0.f, 0.f});
    engine::ClipPlayer& player = cam.CreateAnimation();
    ASSERT_TRUE(player.Play());
    Seconds(3.2f);
    EXPECT_NEAR(cam.destAngles.x, 40.f, 1e-3f);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(CameraTest, AfterAWinTheCakeSpinsTheWayOfTheLastDragStopsWhenGrabbedAndResumesLater) {
    GameCamera& cam = MakeRig(true);
    Frames(2);
    cam.ShowWin(nullptr, true);
    Frames(1);
    EXPECT_NEAR(TurnOver(cam, 1.f), 30.f, 0.6f) << "30 degrees a second, +1 without a drag";

    // A leftward drag, then the finger rests: the spin stops under it...
    Drag({400, 480}, {200, 480}, 8);
    // 32 frames make half a second of a finger held down without moving.
    for (int i = 0; i < 32; ++i) MouseMove({200, 480});
    EXPECT_NEAR(TurnOver(cam, 0.2f), 0.f, 0.05f);
    MouseUp({200, 480});
    EXPECT_EQ(cam.dragDirection, -1.f);
    // ...coasts out within the 4 s, then spins the other way.
    Seconds(3.5f);
    // Counting the release frame, this window ends 251 frames after the finger lifts, at 3.92 s.
    // The 13 frames that follow bring it to 4.125 s, just past the wait, so the full second
    // measured next is all spin.
    EXPECT_NEAR(TurnOver(cam, 0.4f), 0.f, 0.5f) << "still waiting";
    Seconds(0.2f);
    EXPECT_NEAR(TurnOver(cam, 1.f), -30.f, 0.6f);
}

TEST_F(CameraTest, ADragThatBecomesAPinchIsReleasedAndTheCakeComesToRest) {
    GameCamera& cam = MakeRig(true);
    Frames(2);
    Drag({100, 480}, {300, 480}, 4);
    ASSERT_TRUE(cam.rotator->isDrag);
    // A second finger joins: a pinch takes over.
    Send(Kind::TouchDown, 1, {400, 600});
    Frames(2);
    EXPECT_FALSE(cam.rotator->isDrag);
    EXPECT_EQ(cam.dragMode, GameCamera::DragMode::Zoom);
    // Send runs no frame, so this lift and the mouse's are queued for the same one, and no frame
    // passes with finger 0 down alone.
    Send(Kind::TouchUp, 1, {400, 600});
    MouseUp({300, 480});
    Seconds(5.f);
    EXPECT_NEAR(TurnOver(cam, 0.2f), 0.f, 0.05f) << "no endless spin";
}

TEST_F(CameraTest, AHeldStillFingerBrakesTheRotatorWhileAFlickCoasts) {
    GameCamera& cam = MakeRig(true);
    Frames(2);
    Drag({100, 480}, {300, 480}, 4);
    MouseUp({300, 480});
    Frames(30);
    EXPECT_GT(std::abs(TurnOverOneFrame(cam)), 0.05f) << "a flick coasts";

    // Clears what is left of the first flick, so that the second half measures its own drag only.
    cam.rotator->ForceStop();
    Drag({100, 480}, {300, 480}, 4);
    for (int i = 0; i < 40; ++i) MouseMove({300, 480});
    MouseUp({300, 480});
    Frames(10);
    EXPECT_LT(std::abs(TurnOverOneFrame(cam)), 0.01f) << "a still finger leaves it at rest";
}

TEST_F(CameraTest, DestroyingTheCameraEndsItsMoves) {
    GameCamera& cam = MakeRig(false);
    cam.ShowStart(true);
    cam.ToParamsContinious(2.f, {});
    engine::DestroyImmediate(*rig);
    EXPECT_EQ(GameCamera::instance(), nullptr);
    // Three seconds outlast both 2 s moves requested above.
    Seconds(3.f);  // a tween writing into the destroyed camera would crash here
    SUCCEED();
}

}  // namespace
}  // namespace cameratest
