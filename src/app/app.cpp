/*
 * Takes the game from process start to its first scene and passes later events on to the services.
 * Awake claims the single instance and prepares locale, profile and frame rate; Start then goes
 * through LoadNextScene, where the terms and, on a first run, a wait for the remote config can
 * come before StartGame. StartGame loads the game data and opens the scene, or shows an alert that
 * quits. The instance and the parsed version are shared file statics, and the hooks in AppServices
 * are optional.
 */
#include "app/app.h"

#include <algorithm>
#include <clocale>
#include <locale>

#include "app/app_services.h"
#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/game_setup.h"
#include "app/look_hooks.h"
#include "app/process_singleton.h"
#include "app/profile.h"
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/center_window.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "levels/info.h"
#include "levels/level_list_requests.h"
#include "platform/device.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "services/ads/ads_manager.h"

namespace {
engine::Ref<App> g_instance;
// Empty with g_versionFailed false means the version has not been tried yet; a failed try sets the
// flag, and either result lasts until Reset.
std::optional<Version> g_version;
bool g_versionFailed = false;

// Calling an empty std::function throws, so hooks that were not set are passed over here.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

// Without a platform the level is 0, which keeps the notification check from starting.
int PlatformLevel() {
    return platform::Platform::Exists() ? platform::Platform::Get().device().sdkLevel() : 0;
}
}  // namespace

App* App::instance() {
    return g_instance.get();
}

void App::Reset() {
    g_instance.Reset();
    g_version.reset();
    g_versionFailed = false;
    firstRunSession = true;
}

Version App::version() {
    if (g_version) return *g_version;
    // A text that does not parse is reported once; the error reporter reads the revision for
    // every error, so logging on each read would feed on itself.
    if (g_versionFailed) return {};
    std::optional<std::string> text;
    if (engine::Engine::Exists())
        text = engine::Engine::Get().resources().LoadText(kVersionResource);
    g_version = text ? Version::ParseDisplayed(*text) : std::nullopt;
    if (!g_version) {
        // Set before the error is logged, because reporting that error asks for the version again
        // and would otherwise come back into this branch.
        g_versionFailed = true;
        engine::Log::Error("App: the version text \"{}\" does not parse",
                           text.value_or("(missing)"));
        return {};
    }
    engine::Log::Info("App version: {}{}", g_version->ToString(),
                      AdsManager::IsDevelopVersion(*g_version) ? " (Unofficial)" : " (Official)");
    return *g_version;
}

// Takes an int and falls back to 60 for a value that matches no listed mode; -1 leaves the rate to
// the device.
int App::TargetFrameRate(int mode) {
    switch (static_cast<Profile::FrameRateMode>(mode)) {
        case Profile::FrameRateMode::Target30:
            return 30;
        case Profile::FrameRateMode::Target90:
            return 90;
        case Profile::FrameRateMode::Target120:
            return 120;
        case Profile::FrameRateMode::DeviceDefault:
            return -1;
        default:
            return 60;
    }
}

void App::UpdateFrameRateMode() {
    if (engine::Engine::Exists())
        engine::Engine::Get().SetTargetFrameRate(
            TargetFrameRate(static_cast<int>(Profile::frameRateMode())));
}

void App::Awake() {
    // A second App in the process only sets this flag. The other entry points test it and do
    // nothing, so the duplicate neither starts the game twice nor removes the first one's state.
    duplicate_ = !ClaimProcessSingleton(*this, g_instance);
    if (duplicate_) return;
    // Every number the game formats or parses is written the same way everywhere.
    std::locale::global(std::locale::classic());
    // C functions such as printf and strtod follow this setting; under a comma locale 0.5 would be
    // written 0,5.
    std::setlocale(LC_ALL, "C");
    LookHooks::InitLocalization();
    Profile::Init();
    Call(AppServices::Get().initAnalytics);
    Call(AppServices::Get().initSocial);
    LookHooks::InitVibration();
    // Reads the mode from the profile, so it has to come after Profile::Init.
    UpdateFrameRateMode();
}

void App::Start() {
    if (duplicate_) return;
    LookHooks::Get().OnLanguageChange.Add(this, &App::OnLanguageChanged);
    LookHooks::InitSound();
    Tortavia::Bundles::AssetBundleManager::Init();
    // Kept for the whole session, since OnFirstSceneLoaded clears the profile's own flag.
    firstRunSession = Profile::firstRun();
    LoadNextScene(Profile::firstRun());
    CheckNotificationsSettings();
    Call(AppServices::Get().clearNotificationBadge);
}

void App::Update() {
    if (!duplicate_) GameSetup::Update();
}

void App::OnDestroy() {
    if (duplicate_) return;
    LookHooks::Get().OnLanguageChange.Remove(this, &App::OnLanguageChanged);
    AdsManager::OnUserConsentAcquired.RemoveOwner(this);
    ScenesManager::OnLoadComplete.RemoveOwner(this);
    if (g_instance.get() == this) g_instance.Reset();
}

void App::LoadNextScene(bool firstRun) {
    // Subscribed before any path below can load a scene, so the first completion is not missed.
    ScenesManager::OnLoadComplete.Add(this, &App::OnFirstSceneLoaded);
    if (AdsManager::IsNeedToShowTerms()) {
        engine::Log::Info("User constent required. Delay initialization");
        // When terms are needed, the game start moves into one of these two handlers, and the
        // return below keeps it from also happening here.
        AdsManager::OnUserConsentAcquired.Add(
            this, firstRun ? &App::OnTermsShownFirstRun : &App::OnTermsShown);
        AdsManager::ShowTerms();
        return;
    }
    if (firstRun)
        StartRoutine(LoadRemoteConfigForFirstRun());
    else
        StartGame();
    AdsManager::InitTerms();
}

void App::OnTermsShown() {
    engine::Log::Info("OnTermsShown");
    // Removed before starting, so a later consent event does not start the game a second time.
    AdsManager::OnUserConsentAcquired.Remove(this, &App::OnTermsShown);
    StartGame();
}

void App::OnTermsShownFirstRun() {
    engine::Log::Info("OnTermsShownFirstRun");
    AdsManager::OnUserConsentAcquired.Remove(this, &App::OnTermsShownFirstRun);
    StartRoutine(LoadRemoteConfigForFirstRun());
}

// Shows a progress dialog and polls once a frame until the remote config is ready or the timeout
// passes. StartGame runs once in either case: `done` records a start by timeout, after which a
// late config only ends the routine and is not read. The dialog may be missing or of another type,
// so its uses are guarded.
engine::Routine App::LoadRemoteConfigForFirstRun() {
    const auto open = WindowsManager::GetOpenedWindows();
    if (!open.empty())
        if (auto* center = dynamic_cast<CenterWindow*>(open.front()))
            center->SetKeepBackgroundOnHide(true);
    engine::Log::Info("Start waiting for remote config");
    co_await engine::EndOfFrame{};

    engine::Ref<Window> window = WindowsManager::ShowWindow(
        ProgressDialog::kLowerName, WindowsManager::WindowLayer::Window, true);
    engine::Ref<ProgressDialog> progress(dynamic_cast<ProgressDialog*>(window.get()));
    // The bar's animated value (it never reads below it while waiting), shared with the
    // overlay's hide handler, which may run after this routine has ended.
    struct Bar {
        float animated = 0.f;
        engine::Tween opening;
        bool finishing = false;
    };
    auto bar = std::make_shared<Bar>();
    if (window) {
        // The dialog has to survive the scene change that StartGame causes; the fade-in handler
        // below closes it.
        window->keepOnSceneChange = true;
        // Starts invisible and is faded in further down, once the dialog is placed and set up.
        if (auto* center = dynamic_cast<CenterWindow*>(window.get()); center && center->container)
            center->container->alpha = 0.f;
        ScenesManager* scenes = ScenesManager::instance();
        if (scenes && scenes->fade && scenes->fade->node().parent()) {
            window->node().SetParent(scenes->fade->node().parent(), false);
            if (auto* rt = window->GetComponent<engine::RectTransform>())
                rt->SetLocalPosition(glm::vec3(0.f));
        }
        if (progress) {
            progress->SetMessage("");
            progress->SetMinScale(1.f);
            progress->SetOutsideClose(false);
            ProgressDialog* p = progress.get();
            // The tween writes into bar->animated by reference, and the update handler's copy of
            // `bar` keeps that float alive. Linking to the dialog ties the tween to the life of
            // the raw pointer `p`.
            bar->opening = Tweens()
                               .To(bar->animated, kBarOpening, kBarOpeningSeconds)
                               .Ease(engine::Ease::Linear)
                               .LinkTo(*p)
                               .OnUpdate([p, bar] { p->SetProgress(bar->animated); });
        }
        // The handler must remove its own subscription, which is known only after Add returns, so
        // both sides share it through this pointer.
        auto closeOnce = std::make_shared<engine::Subscription>();
        *closeOnce = ScenesManager::OnFadeInComplete.Add(
            [window, closeOnce] {
                ScenesManager::OnFadeInComplete.Remove(*closeOnce);
                if (window) window->Close();
            },
            this);
    }
    co_await engine::EndOfFrame{};

    const double t0 = engine::Time().realtimeSinceStartup();
    bool done = false;
    ScenesManager* scenes = ScenesManager::instance();
    if (scenes && scenes->fade) {
        auto hideOnce = std::make_shared<engine::Subscription>();
        ScenesFade* fade = scenes->fade.get();
        *hideOnce = fade->OnHideStart.Add(
            [this, fade, hideOnce, progress, bar] {
                fade->OnHideStart.Remove(*hideOnce);
                if (!progress) return;
                // Stops the polling loop from setting the bar while the closing tween runs.
                bar->finishing = true;
                bar->opening.Kill();
                ProgressDialog* p = progress.get();
                // The loop may have shown more than the animated value, so the finish starts from
                // what is on screen and the bar does not jump back.
                bar->animated = p->Progress();
                Tweens().To(bar->animated, 1.f, kBarFinishSeconds).LinkTo(*p).OnUpdate([p, bar] {
                    p->SetProgress(bar->animated);
                });
            },
            this);
    }
    if (auto* center = dynamic_cast<CenterWindow*>(window.get()); center && center->container)
        Tweens().To(center->container->alpha, 1.f, kBarFadeInSeconds).LinkTo(*center);

    while (true) {
        const double elapsed = engine::Time().realtimeSinceStartup() - t0;
        if (!done && elapsed >= kRemoteConfigTimeout) {
            done = true;
            engine::Log::Error(
                "Remote config wait timeout. Continue with default remote config values");
            StartGame();
        }
        if (progress && !bar->finishing) {
            const float share = static_cast<float>(elapsed / kRemoteConfigTimeout);
            // The share of the timeout used up, held under the ceiling but never below the opening
            // tween. At half the timeout the share is 0.5; early on, with the tween at 0.2 and the
            // share at 0.1, the bar shows 0.2.
            progress->SetProgress(std::max(bar->animated, std::min(share, kBarCeiling)));
        }
        auto& ready = AppServices::Get().remoteConfigReady;
        if (ready && ready()) {
            if (!done) {
                // Read before StartGame, so the sort count and list variant are in the profile
                // when the game data is set up.
                ReadFirstConfig();
                StartGame();
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// A key with no value leaves its profile setting alone. std::stoi throws on text that does not
// begin with a number; the catch then skips the remaining steps, the firstConfigReceived hook
// among them, and the caller still goes on to StartGame.
void App::ReadFirstConfig() {
    try {
        auto& value = AppServices::Get().remoteValue;
        auto read = [&](const char* key) { return value ? value(key) : std::nullopt; };
        if (auto sort = read("episode_sort")) Profile::SetEpisodeSortCount(std::stoi(*sort));
        if (auto variant = read("level_list_variant")) Profile::SetLevelListVariant(*variant);
        engine::Log::Info("First config: episode_sort={}, level_list_variant={}",
                          Profile::episodeSortCount(), Profile::levelListVariant());
        if (LookHooks::IsVibrationSupported()) {
            bool enabled = LookHooks::VibrationEnabled();
            // Without this key the present setting is written back; with it, any text other than
            // these three, such as "yes" or "TRUE", turns vibration off.
            if (auto init = read("init_vibration"))
                enabled = *init == "true" || *init == "True" || *init == "1";
            LookHooks::SetVibrationEnabled(enabled);
            engine::Log::Info("Init vibration: {}", enabled);
        }
        Call(AppServices::Get().firstConfigReceived);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "ReadFirstConfig");
    }
}

// Info is set up first, then the game data. Result 0 opens the first scene, 1 is a read error, and
// any other value is shown as an outdated version.
void App::StartGame() {
    Info::Init();
    const int result = Profile::InitGameData();
    if (result == 0) {
        ScenesManager::LoadScene(kFirstScene);
        // Opened from an episode's notification: the lobby starts at that episode.
        if (platform::Platform::Exists() && Profile::gameData())
            LevelListRequests::CheckNotificationOpening(
                platform::Platform::Get().notifications().TakeOpeningIntentData(), *Profile::gameData());
        Call(AppServices::Get().scheduleSpecialNotifications);
        Call(AppServices::Get().clearShownNotifications);
        return;
    }
    const std::string key =
        result == 1 ? "DataInitResult_ReadError" : "DataInitResult_VersionOutdated";
    AlertDialog* alert = WindowsManager::Alert("Error", LookHooks::Text(key), "OK");
    if (!alert) return;
    // No scene is loaded on this path, so the first-run flag and last played version stay as they
    // were. OK quits the game.
    alert->keepOnSceneChange = true;
    alert->OnOk.Add([](AlertDialog&) { engine::Engine::Get().Quit(); }, this);
}

// Runs for the first completed load only. Clearing the first-run flag this late means a start
// broken off earlier counts as a first run again.
void App::OnFirstSceneLoaded() {
    ScenesManager::OnLoadComplete.Remove(this, &App::OnFirstSceneLoaded);
    Profile::SetFirstRun(false);
    engine::Log::Info(
        "Updating LastPlayedVersion with current one. Please ensure that any version dependent "
        "check was processed "
        "before this message");
    Profile::SetLastPlayedVersion(version());
}

void App::CheckNotificationsSettings() {
    if (PlatformLevel() < Profile::kAndroid13Level) return;
    StartRoutine(CheckNotificationsAfterFrames());
}

engine::Routine App::CheckNotificationsAfterFrames() {
    // Lets three frames end before the hook is called, both at start and on return to the game.
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
    Call(AppServices::Get().checkNotificationsStatus);
}

// Acts on gaining focus only, repeating the notification check and clearing what was shown while
// the player was away.
void App::OnFocus(bool focused) {
    if (!focused || duplicate_) return;
    CheckNotificationsSettings();
    Call(AppServices::Get().clearNotificationBadge);
    Call(AppServices::Get().clearShownNotifications);
}

// Subscribed from Start to OnDestroy; each language change schedules both kinds of notifications
// again.
void App::OnLanguageChanged() {
    Info::ScheduleNotifications();
    Call(AppServices::Get().scheduleSpecialNotifications);
}
