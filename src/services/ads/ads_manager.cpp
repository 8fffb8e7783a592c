#include "services/ads/ads_manager.h"

#include <fmt/format.h>

#include "app/scenes/scenes_manager.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "platform/consent.h"
#include "platform/platform.h"

namespace {
std::shared_ptr<InterstitialController> g_controller;
std::optional<float> g_timeScaleBeforeTerms;

void StartConsentUpdate() {
    if (!platform::Platform::Exists()) return;
    platform::Platform::Get().consent().RequestUpdate(false, [](const std::string& error) {
        if (!error.empty()) engine::Log::Warning("Consent update failed: {}", error);
    });
}
}  // namespace

bool AdsManager::IsNeedToShowTerms() {
    return !engine::Engine::Get().prefs().HasKey(kGdprKey);
}

void AdsManager::ShowTerms() {
    if (!IsNeedToShowTerms()) {
        InitTerms();
        return;
    }
    Window* window =
        WindowsManager::ShowWindow(kTermsWindow, WindowsManager::WindowLayer::Dialog, false);
    if (!window) {
        engine::Log::Error("AdsManager: the terms window is missing");
        return;
    }
    window->keepOnSceneChange = true;
    auto& clock = engine::Engine::Get().clock();
    g_timeScaleBeforeTerms = clock.timeScale();
    clock.SetTimeScale(0.f);
}

void AdsManager::AcceptTerms() {
    engine::Engine::Get().prefs().SetInt(kGdprKey, 1);
    if (g_timeScaleBeforeTerms) engine::Engine::Get().clock().SetTimeScale(*g_timeScaleBeforeTerms);
    g_timeScaleBeforeTerms.reset();
    InitTerms();
}

void AdsManager::InitTerms() {
    const bool accepted = engine::Engine::Get().prefs().GetInt(kGdprKey, 0) == 1;
    if (!accepted) return;
    StartConsentUpdate();
    OnUserConsentAcquired.Invoke();
}

bool AdsManager::IsDevelopVersion(const Version& version) {
    const std::string build = fmt::format("{}", version.build);
    return build.size() >= 2 && build.starts_with("99");
}

bool AdsManager::IsInterstitialScene() {
    return ScenesManager::currentScene == "HCSilhouetteLevel" ||
           ScenesManager::currentScene == "HCRegularLevel";
}

bool AdsManager::NeedWaitForInterstitialPreload() {
    return g_controller && g_controller->IsTimeToShow() && IsInterstitialScene() &&
           g_controller->LastLaunchEndedOnInterstitial() && !g_controller->IsLoaded();
}

bool AdsManager::IsInterstitialLoaded() {
    return g_controller && g_controller->IsLoaded();
}

bool AdsManager::TryShowInterstitial() {
    if (!g_controller || !g_controller->IsTimeToShow() || !IsInterstitialScene() ||
        !g_controller->IsLoaded())
        return false;
    g_controller->Show();
    return true;
}

void AdsManager::SetController(std::shared_ptr<InterstitialController> controller) {
    g_controller = std::move(controller);
}

void AdsManager::Reset() {
    g_controller.reset();
    g_timeScaleBeforeTerms.reset();
}
