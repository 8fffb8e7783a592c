#include "app/shell_scenes.h"
#include "camera/base_camera.h"

#include "app/app.h"
#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

void RegisterDialogTemplates();
void RegisterWindowsManagerTemplate();
void RegisterScenesManagerTemplate();
void RegisterTermsWindowTemplate();

namespace {
// A camera that clears to the cream ground, for scenes with nothing else to draw.
void GroundCamera(engine::Scene& scene) {
    engine::Node& n = scene.root().AddChild("Camera");
    auto& camera = n.AddComponent<engine::Camera>();
    camera.backgroundColor = LookHooks::Color("Background");
    n.AddComponent<BaseCamera>();
}

void BuildBoot(engine::Scene& scene) {
    GroundCamera(scene);
    engine::Node& n = scene.root().AddChild("App");
    n.AddComponent<App>();
}

void BuildEmpty(engine::Scene& scene) {
    GroundCamera(scene);
}
}  // namespace

void RegisterShellTemplates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDialogTemplates();
    RegisterWindowsManagerTemplate();
    RegisterScenesManagerTemplate();
    RegisterTermsWindowTemplate();
}

void RegisterShellScenes() {
    RegisterShellTemplates();
    // Windows draw above the scene and the fade above the windows: the managers' canvases carry
    // that order, so obtaining them in this order is all a scene's camera has to do.
    BaseCamera::prepareOverlays = [] {
        WindowsManager::instance();
        ScenesManager::instance();
    };
    engine::SceneManager::Register(kBootScene, BuildBoot);
    engine::SceneManager::Register(ScenesManager::kTransitScene, BuildEmpty);
}
