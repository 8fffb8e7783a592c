#include "app/game_setup.h"

#include <memory>

#include "app/app.h"
#include "app/app_services.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/look/look_install.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/placement/hc_editor.h"
#include "coloring/win/coloring_windows.h"
#include "designer/cake_editor.h"
#include "designer/tools/cake_constructor.h"
#include "designer/tools/load_cake_window.h"
#include "designer/tools/random_editor.h"
#include "designer/tools/save_cake_window.h"
#include "designer/tools/designer_tools_setup.h"
#include "app/look_hooks.h"
#include "app/shell_scenes.h"
#include "bundles/bundle_cache_manager.h"
#include "bundles/disk_space_window.h"
#include "bundles/qa/bundle_qa_scene.h"
#include "camera/outline_feature.h"
#include "levels/catalogue_link.h"
#include "levels/filter_panel_state.h"
#include "levels/level_list_requests.h"
#include "levels/level_list_view.h"
#include "engine/assets/deployment_settings.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "engine/storage/paths.h"
#include "platform/platform.h"
#include "services/ads/ads_manager.h"
#include "services/app_link.h"
#include "services/notifications/notification_store.h"

namespace {
// The registry Install made, while it is the installed one.
const platform::Platform* made = nullptr;

// What the game keeps for as long as it runs (the player's records, the ads' state, the level
// list's requests and chosen category, the notifications read, the scene and fade under way) is
// this engine's: it is
// read from its preferences and answers its scenes. It ends with the engine, before the platform
// goes, so that a later game in the same process starts as a new process would.
void ForgetTheGameWith(engine::Engine& engine) {
    static const char key = 0;
    engine.ForgetAtShutDown(&key, [] {
        AdsManager::Reset();
        Notifications::NotificationStore::Unload();
        LevelListRequests::Reset();
        FilterPanelState::SetCategory(EpisodeCategory::All);
        App::Reset();
        ScenesManager::Reset();
        Profile::Reset();
    });
}

// Hinted parts and the designer's selection move to the "Outline" layer; this is what rings them
// in every camera's picture. One glow a renderer: installing again replaces it.
void InstallOutline(engine::Engine& engine) {
    static std::shared_ptr<OutlineFeature> outline;
    if (!engine.hasVideo()) return;
    engine::Renderer& renderer = engine.renderer();
    if (outline) renderer.RemoveCustomPass(outline);
    outline = OutlineFeature::MakeDefault();
    renderer.AddCustomPass(outline);
}
}  // namespace

void GameSetup::Install(engine::Engine& engine) {
    ForgetTheGameWith(engine);
    if (!platform::Platform::Exists()) {
        platform::PlatformOptions options;
        options.clock = &engine.clock();
        options.dataDir = engine::DataDir().string();
        options.cacheDir = engine::CacheDir().string();
        // The remote configuration's server is a deployment setting (FROSTORY_REMOTE_CONFIG_URL);
        // without one the shipped defaults stand.
        options.remoteConfigUrl =
            engine::DeploymentSettings::Load(engine.resources()).Get("remoteConfigUrl");
        options.httpGet =
            [&engine](const std::string& url,
                      std::function<void(bool, const std::string&, const std::string&)> done) {
                engine.http().Get(url, [done](const engine::HttpRequest& request) {
                    const bool ok = request.result() == engine::HttpResult::Success;
                    done(ok, ok ? request.text() : std::string(), request.error());
                });
            };
        auto registry = std::make_unique<platform::Platform>(options);
        made = registry.get();
        platform::Platform::Install(std::move(registry));
        // It reads this engine's clock and sends through its HTTP client, so it ends with the
        // engine; a later engine in the same process gets one of its own.
        engine.OnShutDown.Add([] {
            if (platform::Platform::Exists() && &platform::Platform::Get() == made)
                platform::Platform::Install(nullptr);
            made = nullptr;
        });
    }
    ServicesAppLink::Install();
    if (!AppServices::Get().remoteConfigReady) AppServices::UsePlatformRemoteConfig();
    InstallLook();
    InstallOutline(engine);
    RegisterShellScenes();
    RegisterLevelListScene();
    ConnectCatalogueToServices();
    RegisterBundleQAScene();
    RegisterDiskSpaceWindowTemplate();
    Tortavia::RealmDB::BundleCacheManager::Install();
    // The cache's budget is checked whenever a level starts fetching the next one (both events
    // last as long as the process).
    static const bool forwarding = [] {
        HCSilhouetteEditor::OnPreloadingNextCake.Add(
            [] { Tortavia::RealmDB::BundleCacheManager::OnPreloadingNextCake().Invoke(); });
        return true;
    }();
    (void)forwarding;
    RegisterColoringScene();
    RegisterColoringWindows();
    RegisterLevelDesignScene();
    RegisterSaveCakeWindowTemplate();
    RegisterLoadCakeWindowTemplate();
    RegisterLevelConstructorScene();
    RegisterRandomLevelScene();
    RegisterRegularLevelScene();
    RegisterDesignerToolTemplates();
}

void GameSetup::Update() {
    if (platform::Platform::Exists()) platform::Platform::Get().Update();
}
