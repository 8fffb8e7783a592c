// The same finger movement turns and tilts the cake alike at 30 and 60 frames
// a second: a slow real window must not need a longer drag than a phone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/game_camera.h"
#include "camera/game_camera_rotator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

struct DragOutcome {
    float whileHeld = 0.f;   // degrees moved up to the release
    float afterCoast = 0.f;  // degrees moved once the coast has died down
};

// Drags from `from` to `to` over `seconds` at `fps`, then lets go, on a rig
// with the inertial rotator at pitch 25, the camera `distance` from the cake.
// Returns the pitch or yaw moved.
DragOutcome DragAt(int fps, glm::vec2 from, glm::vec2 to, float seconds, bool pitch,
                   float distance = 1.f) {
    engine::EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = 1.f / static_cast<float>(fps);
    auto engine = std::make_unique<engine::Engine>(options);
    engine::Screen::SetSize({540, 960});

    engine::Node& root = engine::Scenes().persistentScene().root();
    engine::Node& rig = root.AddChild("Rig");
    engine::Node& pivot = rig.AddChild("Pivot");
    pivot.transform().SetLocalEulerAngles({25.f, 0.f, 0.f});
    engine::Node& cam = pivot.AddChild("Camera");
    cam.transform().SetLocalPosition({0.f, 0.f, -distance});
    auto& camera = cam.AddComponent<engine::Camera>();
    rig.AddComponent<GameCameraRotator>();
    auto& game = rig.AddComponent<GameCamera>();
    game.pivot = pivot;
    game.camera = camera;
    game.cakePivot = root.AddChild("CakePivot");
    for (int i = 0; i < 3; ++i) engine->RunFrame();

    // The angle moved so far, summed frame by frame the short way round, so
    // that a long coast past the half turn still counts in full.
    auto angle = [&] { return pitch ? game.angles.x : game.angles.y; };
    float moved = 0.f;
    float last = angle();
    auto frame = [&] {
        engine->RunFrame();
        moved += std::fmod(angle() - last + 540.f, 360.f) - 180.f;
        last = angle();
    };
    auto send = [&](engine::InputEvent::Kind kind, glm::vec2 at) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        engine->input().Inject(e);
        frame();
    };
    send(engine::InputEvent::Kind::MouseDown, from);
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    for (int i = 1; i <= frames; ++i)
        send(engine::InputEvent::Kind::MouseMove,
             from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    DragOutcome out;
    out.whileHeld = moved;
    send(engine::InputEvent::Kind::MouseUp, to);
    for (int i = 0; i < 4 * fps; ++i) frame();
    out.afterCoast = moved;
    return out;
}

TEST(CameraFrameRate, ADragTiltsAndTurnsTheCakeAlikeAtThirtyAndSixtyFramesASecond) {
    struct Case {
        const char* what;
        glm::vec2 from, to;
        float seconds;
        bool pitch;
    };
    const Case cases[] = {
        {"a short tilt", {270, 300}, {270, 600}, 0.3f, true},
        {"a slow tilt", {270, 300}, {270, 450}, 0.8f, true},
        {"a quick turn", {100, 480}, {400, 480}, 0.2f, false},
    };
    for (const Case& c : cases) {
        const DragOutcome at60 = DragAt(60, c.from, c.to, c.seconds, c.pitch);
        const DragOutcome at30 = DragAt(30, c.from, c.to, c.seconds, c.pitch);
        ASSERT_GT(std::abs(at60.whileHeld), 5.f) << c.what;
        EXPECT_NEAR(at30.whileHeld, at60.whileHeld, 0.06f * std::abs(at60.whileHeld)) << c.what;
        EXPECT_NEAR(at30.afterCoast, at60.afterCoast, 0.06f * std::abs(at60.afterCoast)) << c.what;
    }
}

TEST(CameraFrameRate, AShortTiltReachesTheTutorialsTwentyDegreesBeforeTheFingerLifts) {
    for (int fps : {25, 30, 60}) {
        const DragOutcome tilt = DragAt(fps, {270, 300}, {270, 560}, 0.3f, true);
        EXPECT_GE(std::abs(tilt.whileHeld), 20.f) << fps << " fps";
    }
}

// A close camera turns the cake less per pixel, but a finger moving steadily is still moving: a
// third of the screen in a second tilts on for the whole drag rather than being braked as if the
// finger rested, and so reaches the tutorial's twenty degrees.
TEST(CameraFrameRate, ASteadyTiltAtACloseCameraIsNotBrakedAsAFingerAtRest) {
    const DragOutcome tilt = DragAt(60, {270, 350}, {270, 650}, 1.f, true, 0.7f);
    EXPECT_GE(std::abs(tilt.whileHeld), 20.f);
}

}  // namespace
