#include "services/app_link.h"

#include "app/app.h"
#include "app/app_services.h"
#include "app/look_hooks.h"
#include "app/profile.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "platform/platform.h"
#include "platform/remote_config.h"
#include "services/ads/ads_manager.h"
#include "services/ads/age_question_dialog.h"
#include "services/news/selected_item_names.h"
#include "services/debug/debug_settings_window.h"
#include "services/debug/developer_windows.h"
#include "services/analytics/game_event.h"
#include "services/analytics/remote_config_controller.h"
#include "services/analytics/service_startup.h"
#include "services/notifications/notification_store.h"
#include "services/notifications/special_notifications.h"
#include "services/rating/rate_app_dialog.h"
#include "services/service_host.h"
#include "services/service_windows.h"
#include "services/services_root.h"

namespace {

void StartServices() {
    auto& engine = engine::Engine::Get();
    // The service components live on an object of their own that survives every scene.
    auto& node = engine.scenes().persistentScene().root().AddChild("Services");
    ServicesRoot::AddTo(node);
    FirebaseManager::Init();
}

void FillHost() {
    auto& host = ServiceHost::Get();
    // The news request and the special-event notifications speak the UI language. This runs as
    // App wakes, before App subscribes its own language handler (which schedules the
    // notifications again), so the host holds the new code by the time that handler runs.
    host.language = LookHooks::Language();
    static engine::Subscription languageFollower;
    LookHooks::Get().OnLanguageChange.Remove(languageFollower);
    languageFollower = LookHooks::Get().OnLanguageChange.Add(
        [] { ServiceHost::Get().language = LookHooks::Language(); });
    const Version v = App::version();
    host.version = AppVersion{{v.major, v.minor, v.build, v.revision}};
    // The launch's first-run flag: App takes it from the record on its first frame, after this
    // runs, and nothing changes the record's flag before then.
    host.firstRunSession = Profile::firstRun();
    host.affiliate = App::affiliateStr;
    host.isTutorialCompleted = [] { return Profile::isTutorialCompleted(); };
    host.isDevUser = [] { return Profile::IsDevUser(); };
    host.score = [] { return Profile::score(); };
    host.isAppRated = [] { return Profile::isAppRated(); };
    host.setAppRated = [](bool v) { Profile::SetIsAppRated(v); };
    host.isNotificationsAllowed = [] { return Profile::IsNotificationsAllowed(); };
    host.setNotificationsAllowed = [](bool v) { Profile::SetIsNotificationsAllowed(v); };
    host.userSlotNumber = [] { return Profile::userSlotNumber(); };
    // Only progress already loaded: loading it from the error reporter could log and report again.
    host.currentLevelText = []() -> std::optional<std::string> {
        const auto& data = Profile::loadedGameData();
        if (!data || !data->currentLevel()) return std::nullopt;
        const auto& level = *data->currentLevel();
        return level.episode().Path() + "-" + level.Id();
    };
    host.selectedItemNames = [] { return SelectedItemNames(); };
    host.localize = [](const std::string& key) { return LookHooks::Text(key); };
    host.playSound = [](const std::string& sound) { LookHooks::PlaySoundFX(sound); };
    host.setMusicMuted = [](bool muted) { LookHooks::MuteMusic(muted); };
}

}  // namespace

void ServicesAppLink::Install() {
    RegisterAgeQuestionDialogTemplate();
    RegisterRatingTemplates();
    RegisterServiceWindows();
    RegisterDebugSettingsWindowTemplate();
    RegisterDeveloperWindowTemplates();
    auto& s = AppServices::Get();
    s.initAnalytics = [] {
        FillHost();
        StartServices();
    };
    s.initSocial = [] { FacebookManager::Init(); };
    s.remoteConfigReady = [] { return FirebaseRemoteConfigControllerExtensions::IsReady(); };
    s.remoteValue = [](const std::string& key) -> std::optional<std::string> {
        if (!FirebaseRemoteConfigControllerExtensions::IsReady() || !platform::Platform::Exists())
            return std::nullopt;
        const auto values = platform::Platform::Get().remoteConfig().AllValues();
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second.AsString();
    };
    s.firstConfigReceived = [] {
        GameEventManagerExtensions::TriggerFirstConfigReceivedEvent(GameEventManager::instance());
    };
    s.clearNotificationBadge = [] { Notifications::NotificationsUtil::ClearNotificationBadge(); };
    s.clearShownNotifications = [] { Notifications::NotificationsUtil::ClearShownNotifications(); };
    s.clearAllNotifications = [] { Notifications::NotificationStore::ClearAllNotifications(); };
    s.scheduleSpecialNotifications = [] { NotificationsList::ScheduleSpecialNotifications(); };
    s.hideBanner = [] { AdsManager::HideBanner(); };
    s.showBanner = [] { AdsManager::ShowBanner(); };
    s.checkNotificationsStatus = [] {
        if (AndroidUtils::IsAndroid13OrAbove())
            Notifications::NotificationPrompt::CheckNotificationsStatus();
    };
}
