/*
 * Drives the preview cameras on a small hand-built rig with simulated mouse and key input, then
 * checks where they aim and where they settle. A gesture moves the target values (destAngles,
 * destDistance), while the actual angles and distance follow over later frames, so targets are
 * read right after the input and the followers after seconds of simulated time. Limits may be
 * overshot while the button is held and apply again within two frames of its release.
 */
#include "camera/preview_cameras.h"

#include "camera_fixture.h"

namespace cameratest {
namespace {

class PreviewCameraTest : public CameraTest {
  protected:
    // The pivot carries the pitch and the camera sits at minus distance on its local z, so both
    // starting values lie in the transforms. The references are assigned before any frame runs
    // with the component in place.
    template <class T>
    T& MakeOrbit(float pitch = 20.f, float distance = 1.f) {
        engine::Node& root = engine::Scenes().persistentScene().root();
        engine::Node& rigNode = root.AddChild("PreviewRig");
        engine::Node& pivot = rigNode.AddChild("Pivot");
        pivot.transform().SetLocalEulerAngles({pitch, 0.f, 0.f});
        engine::Node& cam = pivot.AddChild("Camera");
        cam.transform().SetLocalPosition({0.f, 0.f, -distance});
        auto& camera = cam.AddComponent<engine::Camera>();
        turntable = &root.AddChild("Item");
        auto& orbit = rigNode.AddComponent<T>();
        orbit.pivot = pivot;
        orbit.camera = camera;
        orbit.cakePivot = *turntable;
        Frames(2);
        return orbit;
    }
};

TEST_F(PreviewCameraTest, ADragAcrossTheWholeWidthTurnsTheItemHalfAround) {
    auto& cam = MakeOrbit<PreviewCamera>();
    EXPECT_EQ(PreviewCamera::instance(), &cam);
    Drag({0, 480}, {540, 480}, 20);
    MouseUp({540, 480});
    EXPECT_NEAR(cam.destAngles.y, 180.f, 1e-3f);
    Seconds(3.f);
    EXPECT_NEAR(cam.angles.y, 180.f, 0.1f) << "reached smoothly";
    // The item turns against the camera's angle, and 180 and -180 are the same heading.
    EXPECT_NEAR(Turned(turntable->transform().eulerAngles().y, -180.f), 0.f, 0.2f);
}

TEST_F(PreviewCameraTest, TiltOvershootsWhileDraggingAndSettlesInsideItsLimits) {
    auto& cam = MakeOrbit<PreviewCamera>();
    // Dragging up tilts down (screen y grows upward).
    Drag({270, 0}, {270, 900}, 20);
    EXPECT_NEAR(cam.destAngles.x, -20.f, 1e-3f);
    MouseUp({270, 900});
    Frames(2);
    EXPECT_NEAR(cam.destAngles.x, -5.f, 1e-3f);
    Drag({270, 900}, {270, 0}, 20);
    EXPECT_NEAR(cam.destAngles.x, 89.f, 1e-3f);
    MouseUp({270, 0});
    Frames(2);
    EXPECT_NEAR(cam.destAngles.x, 84.f, 1e-3f);
}

TEST_F(PreviewCameraTest,
       APinchGivesLittleBeyondTheDistanceLimitsAndAnInactiveCameraIgnoresGestures) {
    auto& cam = MakeOrbit<PreviewCamera>();
    EXPECT_NEAR(cam.minDistance, 0.6f, 1e-6f);
    Send(engine::InputEvent::Kind::MouseMove, 0, {270, 480});
    Key(engine::InputEvent::Kind::KeyDown, engine::Key::LeftAlt);
    Frames(1);
    // The second finger mirrors the pointer about (270, 480): 280 pairs with 260, and by the last
    // move 530 pairs with 10, so the gap grows from 20 to 520 pixels.
    MouseDown({280, 480});
    for (int i = 1; i <= 25; ++i) MouseMove({280.f + 10.f * i, 480});
    EXPECT_NEAR(cam.destDistance, 0.6f - 0.06f, 1e-5f);
    MouseUp({530, 480});
    Frames(1);
    EXPECT_NEAR(cam.destDistance, 0.6f, 1e-6f);

    cam.SetInteractive(false);
    const glm::vec3 before = cam.destAngles;
    // With Alt up this is the one-finger drag that turns an interactive camera by 180 degrees.
    Key(engine::InputEvent::Kind::KeyUp, engine::Key::LeftAlt);
    Drag({0, 480}, {540, 480}, 10);
    MouseUp({540, 480});
    EXPECT_EQ(cam.destAngles, before);
}

TEST_F(PreviewCameraTest, PresetsAreSavedAndReachedInHalfASecond) {
    auto& cam = MakeOrbit<PreviewCamera>();
    cam.SaveTarget("front");
    ASSERT_EQ(cam.targets.size(), 1u);
    EXPECT_EQ(cam.targets[0].angles, cam.destAngles);
    cam.GoTo({"side", {30.f, 90.f, 0.f}, 0.9f, {0.05f, 0.f, 0.f}, nullptr});
    Seconds(0.55f);
    EXPECT_NEAR(cam.destAngles.y, 90.f, 1e-4f);
    EXPECT_NEAR(cam.destDistance, 0.9f, 1e-5f);
    // cam dangles from here on, so only the static instance may be asked.
    engine::DestroyImmediate(cam.node());
    EXPECT_EQ(PreviewCamera::instance(), nullptr);
    Seconds(0.5f);  // the preset tweens died with the camera
}

TEST_F(PreviewCameraTest, TheSideViewClipsAtTheTurningCentreButNeverNearerThanItsNearPlane) {
    auto& side = MakeOrbit<PreviewSideCamera>(0.f, 1.2f);
    side.Adjust();
    EXPECT_NEAR(side.camera->fieldOfView, 6.f, 1e-3f);
    engine::Screen::SetSize({0, 0});
    // 7 differs from the 6 that Adjust computed above, so any overwrite would show.
    side.camera->fieldOfView = 7.f;
    side.Adjust();
    EXPECT_EQ(side.camera->fieldOfView, 7.f) << "with no screen yet the view is left as it is";
    engine::Screen::SetSize({540, 960});
    EXPECT_NEAR(side.camera->farClipPlane, side.distance, 1e-5f);
    // The loosened limits let the camera come so close that a far plane at the turning centre
    // would not lie beyond the near plane, so the small margin over the near plane takes over.
    side.minDistanceDelta = 2.f;
    side.minDistance = 0.f;
    side.destDistance = 0.1f;
    Seconds(2.f);
    EXPECT_NEAR(side.camera->farClipPlane, side.camera->nearClipPlane + 0.00001f, 1e-6f);
    side.SetRendering(false);
    EXPECT_FALSE(side.camera->enabled());
}

TEST_F(PreviewCameraTest, TheConstructorTurnsTheCakeForEverAndRefocuses) {
    auto& cam = MakeOrbit<ConstructorCamera>();
    const float start = turntable->transform().localEulerAngles().y;
    Seconds(1.f);
    // 18 degrees a second is a full turn in 20 seconds.
    EXPECT_NEAR(Turned(start, turntable->transform().localEulerAngles().y), 18.f, 0.3f);
    cam.Focus(0.3f, 1.4f);
    Seconds(2.f);
    EXPECT_NEAR(cam.distance, 1.4f, 1e-3f);
    EXPECT_NEAR(cam.transform().localPosition().y, 0.3f, 1e-3f);
    EXPECT_NEAR(cam.maxDistance, 1.6f, 1e-6f);
}

}  // namespace
}  // namespace cameratest
