#pragma once
// ServiceHost: what the services need of the game around them - the scene
// flow, the app's version and first-run flag, the player's record and the
// window manager - as one narrow seam. The app shell fills it at start-up
// (and raises the two scene events from its scene loader); until it does,
// each answer is the one of a fresh install with no window system, which
// keeps every service usable on its own and in tests.
//
// Also the services' deployment settings (addresses, ids and tokens).
//
// One per process, main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/deployment_settings.h"
#include "engine/core/event.h"

// An app version of two to four numeric parts, a.b[.c[.r]].
struct AppVersion {
    std::vector<int> parts;

    // nullopt unless the text is 2-4 numbers separated by points.
    static std::optional<AppVersion> Parse(const std::string& text);
    int Part(std::size_t i) const { return i < parts.size() ? parts[i] : 0; }
    int build() const { return Part(2); }
    int revision() const { return Part(3); }
    // a.b.c
    std::string ThreePartText() const;
    // Missing parts count as absent, which is less than 0 (1.2 < 1.2.0).
    friend bool operator<(const AppVersion& a, const AppVersion& b);
    friend bool operator==(const AppVersion& a, const AppVersion& b) { return a.parts == b.parts; }
};

// One open window as a service sees it: the window raises the events and
// sets `hidden` once it has finished hiding; `close` asks it to close.
struct ServiceWindow {
    engine::Event<> OnShowComplete;
    engine::Event<> OnHideStart;
    engine::Event<> OnButton;
    std::function<void()> close;
    bool hidden = false;
    bool keepOnSceneChange = false;
};

class ServiceHost {
  public:
    // Follows the app's scene loader: its scene names, and its fade and load events.
    ServiceHost();
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;

    static ServiceHost& Get();
    // Back to a fresh install's answers (tests).
    static void Reset();

    // Scene flow: the scene shown or loading, the one before it, and the
    // events of a scene change (the fade starts; the load completed).
    std::string currentScene;
    std::string previousScene;
    engine::Event<> OnSceneLoadComplete;
    engine::Event<> OnSceneFadeInStart;
    // Records a scene change as the scene loader does.
    void SetScene(const std::string& scene) {
        previousScene = currentScene;
        currentScene = scene;
    }
    bool InColoringScene() const {
        return currentScene == "HCSilhouetteLevel" || currentScene == "HCRegularLevel";
    }

    // App.
    AppVersion version{{1, 0, 0, 0}};
    bool firstRunSession = false;
    std::string language = "en";
    std::string affiliate;

    // The player's record.
    std::function<bool()> isTutorialCompleted = [] { return false; };
    std::function<bool()> isDevUser = [] { return false; };
    std::function<bool()> isDebugMode = [] { return false; };
    std::function<float()> score = [] { return 1.f; };
    std::function<bool()> isAppRated = [] { return false; };
    std::function<void(bool)> setAppRated = [](bool) {};
    std::function<bool()> isNotificationsAllowed = [] { return true; };
    // The player's notification switch; switching schedules or clears as the record does.
    std::function<void(bool)> setNotificationsAllowed = [](bool) {};
    // Schedules the level catalogue's new-chapter notifications again.
    std::function<void()> scheduleChapterNotifications = [] {};
    std::function<int()> userSlotNumber = [] { return -1; };
    // "<episode path>-<level id>" of the level in play, from progress already
    // loaded; nullopt when none is.
    std::function<std::optional<std::string>()> currentLevelText = [] { return std::nullopt; };
    // Names of the palette items selected in a coloring scene, in report order.
    std::function<std::vector<std::string>()> selectedItemNames = [] {
        return std::vector<std::string>{};
    };
    // Localized text of a string key; the key itself without a table.
    std::function<std::string(const std::string&)> localize = [](const std::string& key) {
        return key;
    };

    // Windows: a message on the dialog layer, a yes/no confirmation, a window by name.
    std::function<void(const std::string& text)> showMessage = [](const std::string&) {};
    std::function<void(const std::string& text, const std::string& okLabel,
                       std::function<void()> onYes)>
        showConfirm = [](const std::string&, const std::string&, std::function<void()>) {};

    std::function<void(bool muted)> setMusicMuted = [](bool) {};
    // Requests a UI sound effect ("button_tap").
    std::function<void(const std::string& sound)> playSound = [](const std::string&) {};
    // Opens the web address of a deployment setting ("termsUrl"); nothing when it is unset.
    void OpenSettingLink(const char* key);
    // The waiting window ("WaitingWindow") with a message; null when none can be shown.
    std::function<std::shared_ptr<ServiceWindow>(const std::string& text)> showWaiting =
        [](const std::string&) { return std::shared_ptr<ServiceWindow>(); };

    // Raised when the debug mode changes; nothing raises it in a release build.
    engine::Event<bool> OnDebugModeChanged;

    // Deployment settings; loaded from the shipped resource on first use.
    const engine::DeploymentSettings& deployment();
    void SetDeployment(engine::DeploymentSettings settings) { deployment_ = std::move(settings); }

  private:
    void FollowScenes();
    std::optional<engine::DeploymentSettings> deployment_;
    engine::Subscription fadeSub_, loadSub_;
};
