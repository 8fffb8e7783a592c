/*
 * Keeps the process's one ServiceHost in a static slot, created on the first Get and dropped when
 * the engine shuts down. The host copies the scene names from ScenesManager and passes its two
 * scene events on, refreshing the names first so that listeners read the current scene. Version
 * texts are parsed and compared here, and the deployment settings are loaded once and then kept
 * for later lookups.
 */
#include "services/service_host.h"

#include <memory>

#include "app/scenes/scenes_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/text/number_text.h"
#include "platform/links.h"
#include "platform/platform.h"

namespace {
std::unique_ptr<ServiceHost>& Slot() {
    static std::unique_ptr<ServiceHost> host;
    return host;
}
}  // namespace

std::optional<AppVersion> AppVersion::Parse(const std::string& text) {
    AppVersion v;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        const auto part =
            text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const auto n = engine::ParseInt(part);
        // The digits check turns away signs and spaces whatever ParseInt makes of them. An empty
        // part fails too, so "1..2" and "1." both give nullopt.
        if (part.empty() || !n || *n < 0 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        v.parts.push_back(*n);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (v.parts.size() < 2 || v.parts.size() > 4) return std::nullopt;
    return v;
}

std::string AppVersion::ThreePartText() const {
    return std::to_string(Part(0)) + "." + std::to_string(Part(1)) + "." + std::to_string(Part(2));
}

bool operator<(const AppVersion& a, const AppVersion& b) {
    const auto n = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Parse lets no negative number through, so -1 ranks a missing part below a written 0: for
        // 1.2 against 1.2.0 the third step compares -1 with 0 and returns true.
        const int x = i < a.parts.size() ? a.parts[i] : -1;
        const int y = i < b.parts.size() ? b.parts[i] : -1;
        if (x != y) return x < y;
    }
    return false;
}

ServiceHost::ServiceHost() {
    currentScene = ScenesManager::currentScene;
    previousScene = ScenesManager::previousScene;
    // Both handlers capture `this` and are registered with ScenesManager's static events, so the
    // destructor has to remove them before the host goes.
    fadeSub_ = ScenesManager::OnFadeInStart.Add([this] {
        FollowScenes();
        OnSceneFadeInStart.Invoke();
    });
    loadSub_ = ScenesManager::OnLoadComplete.Add([this] {
        FollowScenes();
        OnSceneLoadComplete.Invoke();
    });
}

ServiceHost::~ServiceHost() {
    ScenesManager::OnFadeInStart.Remove(fadeSub_);
    ScenesManager::OnLoadComplete.Remove(loadSub_);
}

void ServiceHost::FollowScenes() {
    currentScene = ScenesManager::currentScene;
    previousScene = ScenesManager::previousScene;
}

ServiceHost& ServiceHost::Get() {
    auto& host = Slot();
    if (!host) host = std::make_unique<ServiceHost>();
    // What the game filled in (its first-run flag, its record's answers, its windows) is this
    // engine's: a later engine in the process starts from a fresh install's answers.
    if (engine::Engine::Exists()) engine::Engine::Get().ForgetAtShutDown(&Slot(), [] { Slot().reset(); });
    return *host;
}

void ServiceHost::Reset() {
    Slot() = std::make_unique<ServiceHost>();
}

const engine::DeploymentSettings& ServiceHost::deployment() {
    if (!deployment_) {
        // Without an engine there are no resources to read; an empty JSON object is used and
        // cached like a loaded one. Settings given through SetDeployment skip this block
        // altogether.
        if (engine::Engine::Exists())
            deployment_ = engine::DeploymentSettings::Load(engine::Engine::Get().resources());
        else
            deployment_ = engine::DeploymentSettings::FromText("{}");
    }
    return *deployment_;
}

void ServiceHost::OpenSettingLink(const char* key) {
    const std::string url = deployment().Get(key);
    if (url.empty() || !platform::Platform::Exists()) return;
    platform::Platform::Get().links().OpenPage(url);
}
