#include "app/game_setup.h"

#include <memory>

#include "app/app_services.h"
#include "app/shell_scenes.h"
#include "app/shell_view.h"
#include "app/look_hooks.h"
#include "engine/assets/deployment_settings.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/render/camera.h"
#include "engine/storage/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/platform.h"

namespace {

// Until the level list registers its lobby, the lobby is a quiet cream page
// with the game's name, so start-up has somewhere to arrive.
void BuildLobbyStandIn(engine::Scene& scene) {
    engine::Node& cameraNode = scene.root().AddChild("Camera");
    cameraNode.AddComponent<engine::Camera>().backgroundColor = look::Color("Background");
    auto& root = view::Rect(&scene.root(), "LevelList");
    root.node().AddComponent<engine::Canvas>();
    root.node().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
    view::Label(root.node(), "Title", {1000.f, 200.f}, {0.f, 700.f}, "Frostory", 120.f, true);
}

}  // namespace

namespace game_setup {

void Install(engine::Engine& engine) {
    if (!platform::Platform::Exists()) {
        platform::PlatformOptions options;
        options.clock = &engine.clock();
        options.dataDir = engine::DataDir().string();
        options.cacheDir = engine::CacheDir().string();
        // The remote configuration's server is a deployment setting (FROSTORY_REMOTE_CONFIG_URL);
        // without one the shipped defaults stand.
        options.remoteConfigUrl = engine::DeploymentSettings::Load(engine.resources()).Get("remoteConfigUrl");
        options.httpGet = [&engine](const std::string& url,
                                    std::function<void(bool, const std::string&, const std::string&)> done) {
            engine.http().Get(url, [done](const engine::HttpRequest& request) {
                const bool ok = request.result() == engine::HttpResult::Success;
                done(ok, ok ? request.text() : std::string(), request.error());
            });
        };
        platform::Platform::Install(std::make_unique<platform::Platform>(options));
    }
    if (!AppServices::Get().remoteConfigReady) AppServices::UsePlatformRemoteConfig();
    RegisterShellScenes();
    if (!engine::SceneManager::IsRegistered("LevelList")) engine::SceneManager::Register("LevelList", BuildLobbyStandIn);
}

void Update() {
    if (platform::Platform::Exists()) platform::Platform::Get().Update();
}

}  // namespace game_setup
