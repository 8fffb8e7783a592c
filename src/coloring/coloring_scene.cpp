#include "coloring/coloring_scene.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/render/light.h>

#include "app/look_hooks.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "camera/game_camera_rotator.h"
#include "coloring/hc_app.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"

// The UI of the level: built in hc_level_view.cpp.
engine::Node& BuildColoringUi(engine::Scene& scene, HCUIManager& ui, HCSilhouetteEditor& editor);

namespace {
// Degrees: the key light comes from the upper left, a little in front of the cake.
constexpr float kKeyPitch = 50.f;
constexpr float kKeyYaw = -30.f;
constexpr float kStartPitch = 25.f;
constexpr float kStartDistance = 0.8f;

void BuildColoringLevel(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("HCApp").AddComponent<HCApp>();

    engine::Node& rig = root.AddChild("GameCamera");
    engine::Node& pivot = rig.AddChild("Pivot");
    pivot.transform().SetLocalEulerAngles({kStartPitch, 0.f, 0.f});
    engine::Node& cameraNode = pivot.AddChild("Camera");
    cameraNode.transform().SetLocalPosition({0.f, 0.f, -kStartDistance});
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.backgroundColor = look::Color("Background");
    engine::Node& turntable = root.AddChild("CakePivot");
    auto& rotator = rig.AddComponent<GameCameraRotator>();
    auto& game = rig.AddComponent<GameCamera>();
    game.pivot = pivot;
    game.camera = camera;
    game.cakePivot = turntable;
    game.rotator = rotator;

    engine::Node& light = root.AddChild("KeyLight");
    light.transform().SetLocalEulerAngles({kKeyPitch, kKeyYaw, 0.f});
    light.AddComponent<engine::Light>();

    engine::Node& cakeNode = turntable.AddChild("Cake");
    auto& cake = cakeNode.AddComponent<CakeModel>();
    engine::Node& platePivot = turntable.AddChild("PlatePivot");
    engine::Node& environment = root.AddChild("Environment");

    engine::Node& controller = root.AddChild("HCSilhouetteEditor");
    auto& ui = controller.AddComponent<HCUIManager>();
    auto& editor = controller.AddComponent<HCSilhouetteEditor>();
    editor.cakeModel = cake;
    editor.platePivot = platePivot;
    editor.environmentPivot = environment;
    BuildColoringUi(scene, ui, editor);
}
}  // namespace

void RegisterColoringScene() { engine::SceneManager::Register(kColoringScene, BuildColoringLevel); }
