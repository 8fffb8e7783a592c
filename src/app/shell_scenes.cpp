#include "app/shell_scenes.h"

#include "app/app.h"
#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/templates.h"
#include "app/widgets/cake_logo.h"
#include "app/windows/windows_manager.h"
#include "camera/base_camera.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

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

// The first-run questions are asked over the game's lockup, high enough to stand clear of
// their cards at every screen height (the canvas is never shorter than the reference).
constexpr float kBootLockupWidth = 280.f;
constexpr float kBootLockupTop = 110.f;
// Below the questions a large cake stands at the foot of the screen, its top tiers behind the
// cards, so that the first thing a new player sees is a cake and not an empty ground.
constexpr float kBootCakeWidth = 720.f;
constexpr float kBootCakeFoot = 90.f;

void BootPicture(engine::Scene& scene) {
    engine::Node& n = scene.root().AddChild("BootPicture");
    n.AddComponent<engine::RectTransform>();
    n.AddComponent<engine::Canvas>();
    n.AddComponent<engine::CanvasScaler>().matchByAspect = true;
    auto lockup = widgets::Lockup(n, kBootLockupWidth);
    lockup.root->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    lockup.root->SetPivot({0.5f, 1.f});
    lockup.root->SetAnchoredPosition({0.f, -kBootLockupTop});
    auto cake = widgets::CakeLogo(n, "Cake", kBootCakeWidth);
    cake.root->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    cake.root->SetPivot({0.5f, 0.f});
    cake.root->SetAnchoredPosition({0.f, kBootCakeFoot});
}

void BuildBoot(engine::Scene& scene) {
    GroundCamera(scene);
    BootPicture(scene);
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
