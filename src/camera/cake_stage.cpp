/*
 * Assembles the camera rig, turntable, key light and cake in the scene, wires the game camera to
 * the parts it works with, and hands back the turntable and the cake model.
 */
#include "camera/cake_stage.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>

#include "cake/live/cake_model.h"
#include "camera/base_camera.h"
#include "camera/cake_lighting.h"
#include "camera/game_camera.h"
#include "camera/game_camera_rotator.h"

namespace {
// Pitch tilts the pivot and distance pulls the camera back from it: 25 degrees at 0.8 puts the
// camera about 0.34 above and 0.73 behind the pivot.
constexpr float kStartPitch = 25.f;
constexpr float kStartDistance = 0.8f;
}  // namespace

CakeStage BuildCakeStage(engine::Scene& scene, const engine::Color& background) {
    engine::Node& root = scene.root();
    engine::Node& rig = root.AddChild("GameCamera");
    engine::Node& pivot = rig.AddChild("Pivot");
    pivot.transform().SetLocalEulerAngles({kStartPitch, 0.f, 0.f});
    engine::Node& cameraNode = pivot.AddChild("Camera");
    cameraNode.transform().SetLocalPosition({0.f, 0.f, -kStartDistance});
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.backgroundColor = background;
    cameraNode.AddComponent<BaseCamera>();
    // A sibling of the rig, so turning the cake does not move the camera.
    engine::Node& turntable = root.AddChild("CakePivot");
    auto& rotator = rig.AddComponent<GameCameraRotator>();
    auto& game = rig.AddComponent<GameCamera>();
    game.pivot = pivot;
    game.camera = camera;
    game.cakePivot = turntable;
    game.rotator = rotator;

    CakeLighting::AddKeyLight(root.AddChild("KeyLight"));

    engine::Node& cakeNode = turntable.AddChild("Cake");
    return {&turntable, &cakeNode.AddComponent<CakeModel>()};
}
