#pragma once
// App: the root component of the first scene, once per process, surviving
// every scene change. On creation it prepares the process (number culture,
// localization, the preferences record, the services, vibration, frame
// rate); on its first frame it starts sound and the bundle manager and runs
// start-up: the terms gate, on the very first run a bounded wait for the
// remote configuration behind a progress bar, then the level catalogue and
// the player's progress, and finally the lobby ("LevelList"). It owns the
// application version read from "versionDisplayed" and the mapping from the
// frame-rate preference to the engine's target rate.

#include <optional>
#include <string>

#include "app/version.h"
#include "engine/core/component.h"

class App : public engine::Cloneable<App> {
  public:
    static constexpr const char* kVersionResource = "versionDisplayed";
    static constexpr const char* kFirstScene = "LevelList";
    // The longest wait for the first remote configuration, in real seconds.
    static constexpr float kRemoteConfigTimeout = 15.f;
    // The start-up bar's opening run, its ceiling while waiting and its final run.
    static constexpr float kBarOpening = 0.45f;
    static constexpr float kBarOpeningSeconds = 1.f;
    static constexpr float kBarCeiling = 0.9f;
    static constexpr float kBarFinishSeconds = 0.35f;
    static constexpr float kBarFadeInSeconds = 0.25f;

    static App* instance();
    // The application version; 0.0.0.0 when the shipped text does not parse (logged once).
    static Version version();
    static int RevisionNumber() { return version().revision; }
    static inline bool firstRunSession = true;
    static inline const std::string affiliateStr;

    // The engine's target frame rate for a frame-rate mode.
    static int TargetFrameRate(int mode);
    static void UpdateFrameRateMode();
    // Forgets the instance and the parsed version (tests, and a new process).
    static void Reset();

    void StartGame();

    void Awake() override;
    void Start() override;
    // Runs the platform services' answers once a frame.
    void Update() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

  private:
    void LoadNextScene(bool firstRun);
    void OnTermsShown();
    void OnTermsShownFirstRun();
    engine::Routine LoadRemoteConfigForFirstRun();
    void ReadFirstConfig();
    void OnFirstSceneLoaded();
    void CheckNotificationsSettings();
    engine::Routine CheckNotificationsAfterFrames();
    void OnLanguageChanged();
    bool duplicate_ = false;
};
