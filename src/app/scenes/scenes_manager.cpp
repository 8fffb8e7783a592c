/*
 * Runs a scene change from request to uncovering. LoadScene records the target and shows the fade;
 * once the fade is opaque, its event closes the windows and starts Loading, which passes through
 * the transit scene, loads the target, may show an interstitial and ends in CompleteLoading. The
 * scene names are static, and a running Loading reads them again to notice a newer request.
 */
#include "app/scenes/scenes_manager.h"

#include "app/look_hooks.h"
#include "app/process_singleton.h"
#include "app/scenes/scenes_fade.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "services/ads/ads_manager.h"

namespace {
engine::Ref<ScenesManager> g_instance;
}

ScenesManager* ScenesManager::existing() {
    return g_instance.get();
}

ScenesManager* ScenesManager::instance() {
    // The result is tested only for null: the new object enters itself into g_instance in its own
    // Awake.
    if (!g_instance && !Templates::Instantiate(kTemplate))
        engine::Log::Error("ScenesManager: no template {}", kTemplate);
    return g_instance.get();
}

// Clears the names and flags but leaves the manager object in place. The next Loading may wait for
// an ad again.
void ScenesManager::Reset() {
    currentScene.clear();
    previousScene.clear();
    isFadeShown = false;
    awaitedForAd_ = false;
}

void ScenesManager::Awake() {
    // A second copy does not listen to its fade, and OnDestroy uses the flag so that removing it
    // leaves g_instance alone.
    duplicate_ = !ClaimProcessSingleton(*this, g_instance);
    if (duplicate_) return;
    if (fade) {
        fade->OnShowStart.Add(this, &ScenesManager::OnFadeShowStart);
        fade->OnShowComplete.Add(this, &ScenesManager::OnFadeShowComplete);
        fade->OnHideComplete.Add(this, &ScenesManager::OnFadeHideComplete);
    }
}

void ScenesManager::OnDestroy() {
    if (!duplicate_ && g_instance.get() == this) g_instance.Reset();
}

void ScenesManager::RemapRefs(const engine::RefRemap& remap) {
    fade.Remap(remap);
    fadeCamera.Remap(remap);
}

// The names are set before the fade starts, because Loading reads currentScene later. During a
// cover, Show does nothing: if B is asked for while A loads, the loop in Loading finishes A and
// then loads B.
void ScenesManager::LoadScene(const std::string& scene) {
    previousScene = currentScene;
    currentScene = scene;
    ScenesManager* self = instance();
    if (self && self->fade) self->fade->Show();
}

void ScenesManager::LoadSceneAdditive(const std::string& scene) {
    if (ScenesManager* self = instance()) self->StartRoutine(self->LoadingAdditive(scene));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine ScenesManager::LoadingAdditive(std::string scene) {
    co_await engine::Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    OnAdditiveLoadComplete.Invoke();
}

// Listeners run before the fade starts to lift, so they can prepare the scene while it is covered.
// existing() is used so that finishing a load does not create a manager.
void ScenesManager::CompleteLoading() {
    OnLoadComplete.Invoke();
    if (ScenesManager* self = existing(); self && self->fade) self->fade->Hide();
}

void ScenesManager::OnFadeShowStart() {
    // Stays true until the overlay is gone, longer than the fade's own shown(), which drops when
    // hiding begins.
    isFadeShown = true;
    OnFadeInStart.Invoke();
}

void ScenesManager::OnFadeShowComplete() {
    WindowsManager::HideAllWindows(true);
    OnFadeOutComplete.Invoke();
    StartRoutine(Loading());
}

void ScenesManager::OnFadeHideComplete() {
    isFadeShown = false;
    OnFadeInComplete.Invoke();
}

engine::Routine ScenesManager::Loading() {
    engine::Scenes().LoadScene(kTransitScene);
    // What only the old scene used goes at the end of this frame, once the scene is destroyed.
    engine::Engine::Get().UnloadUnusedAssets();
    OnSceneUnloaded.Invoke();

    // A LoadScene that came while this one ran renamed the target: end on the newest.
    std::string loaded;
    do {
        loaded = currentScene;
        if (!engine::SceneManager::IsRegistered(loaded)) {
            // Better the transit scene uncovered than a screen covered for ever.
            engine::Log::Error("ScenesManager: no scene is called '{}'", loaded);
            break;
        }
        co_await engine::Scenes().LoadSceneAsync(loaded);
        // One more frame under the cover, so a LoadScene made by the new scene in that frame is
        // still caught by the check below.
        co_await engine::NextFrame{};
    } while (loaded != currentScene);

    // The wait happens at most once until Reset; later changes show an ad only if one can be shown
    // right away.
    if (!awaitedForAd_ && AdsManager::NeedWaitForInterstitialPreload()) {
        awaitedForAd_ = true;
        const double start = engine::Time().realtimeSinceStartup();
        while (!AdsManager::IsInterstitialLoaded() &&
               engine::Time().realtimeSinceStartup() - start < kInterstitialWaitSeconds)
            co_await engine::NextFrame{};
        engine::Log::Info("ScenesManager: awaited for {}",
                          engine::Time().realtimeSinceStartup() - start);
    }

    if (AdsManager::TryShowInterstitial()) {
        auto& clock = engine::Time();
        // Remembered so that the clock returns to the speed it had and not simply to 1.
        const float timeScale = clock.timeScale();
        clock.SetTimeScale(0.f);
        LookHooks::MuteMusic(true);
        LookHooks::MuteSoundFX(true);
        bool finished = false;
        engine::Subscription hidden, failed;
        // Whichever event comes first removes both handlers, so clock and sound are put back once.
        // The time scale is copied; the subscriptions and `finished` are references into this
        // routine, which waits below until the flag is set.
        auto restore = [&, timeScale] {
            AdsManager::OnInterstitialHide.Remove(hidden);
            AdsManager::OnInterstitialFailed.Remove(failed);
            engine::Time().SetTimeScale(timeScale);
            LookHooks::MuteMusic(false);
            LookHooks::MuteSoundFX(false);
            finished = true;
        };
        hidden = AdsManager::OnInterstitialHide.Add([restore] { restore(); }, this);
        failed = AdsManager::OnInterstitialFailed.Add(
            [restore] {
                engine::Log::Warning("ScenesManager: Processing interstitial error");
                restore();
            },
            this);
        while (!finished) co_await engine::NextFrame{};
    }

    // Also reached after an unregistered scene name, which is what lifts the cover in that case.
    CompleteLoading();
}
