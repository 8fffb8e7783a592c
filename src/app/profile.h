#pragma once
// Profile: the player's preferences and counters — hints, score, tutorial and
// rating flags, display and touch-feedback choices, notification permission,
// frame-rate mode, the first-run flag, the user slot, the level-list settings
// with their developer overrides, the version last played. Stored as one JSON
// text under "Profile.Data", loaded on first access and written through on
// every change, so nothing waits for a save at quit. It also holds the
// player's progress (GameData, made by the level list's own loader) and the
// process-only hand-over of a cake between the designer and a play-test.
//
// Static; main thread only. The color scheme, sound and vibration settings
// are stored by their own classes, not here.

#include <memory>
#include <optional>
#include <string>

#include "app/version.h"
#include "engine/core/event.h"

class CakeInfo;
class GameData;
struct TemplateInfo;
class LevelProfile;
class EpisodeProfile;

class Profile {
  public:
    static constexpr const char* kDataKey = "Profile.Data";
    static constexpr const char* DefaultLevelListVariant = "Default";
    // The slot of an installation is drawn from 0 .. kUserSlots - 1.
    static constexpr int kUserSlots = 1000;
    static constexpr int kAndroid13Level = 33;

    enum class SelectionHighlightKind { Grey = 0, Glowing = 1 };
    enum class FrameRateMode {
        Default = 0,
        Target30 = 1,
        Target60 = 2,
        Target90 = 3,
        Target120 = 4,
        DeviceDefault = 5
    };
    enum class TouchEffectVibration { None = 0, Light = 1, Strong = 2 };
    enum class ColoringShadowMode {
        DisabledForColoring = 0,
        DisabledForColoringWaitBases = 1,
        KeepEnabled = 2
    };

    // The stored record, in its key order.
    struct ProfileJSON {
        int hc = 5;
        bool tsp = false;
        float sc = 1.f;
        float ssc = 1.f;
        bool ar = false;
        bool tc = false;
        bool sf = true;
        bool asn = true;
        bool dm = false;
        int shk = 0;
        bool ds = false;
        bool ina = true;
        int fps = 0;
        bool te = true;
        int tev = 0;
        bool fr = true;
        int usn = -1;
        int esc = 2;
        bool oes = false;
        int cesc = 2;
        bool she = false;
        int csm = 2;
        std::string llvn = DefaultLevelListVariant;
        bool ollv = false;
        std::string cllvn = DefaultLevelListVariant;
        std::optional<SerializedVesion> lstpld;
        bool dvu = false;

        std::string ToJson() const;
        // Members missing from `text` keep their defaults; unknown ones are ignored. Nullopt when
        // the text is no JSON object.
        static std::optional<ProfileJSON> FromJson(const std::string& text);
    };

    static ProfileJSON& state();
    static void LoadData();
    static void SaveData();
    // Forgets the loaded record and progress (tests, and a new process).
    static void Reset();

    static int hintsCount() { return state().hc; }
    static void SetHintsCount(int value);
    static float score() { return state().sc; }
    static void SetScore(float value);
    static bool isAppRated() { return state().ar; }
    static void SetIsAppRated(bool value);
    static SelectionHighlightKind selectionHighlight() {
        return SelectionHighlightKind(state().shk);
    }
    static void SetSelectionHighlight(SelectionHighlightKind kind);
    static bool IsNotificationsAllowed() { return state().ina; }
    static void SetIsNotificationsAllowed(bool value);
    static FrameRateMode frameRateMode() { return FrameRateMode(state().fps); }
    static void SetFrameRateMode(FrameRateMode mode);

    static bool themeSelectionProposed() { return state().tsp; }
    static void SetThemeSelectionProposed(bool value);
    static bool isTutorialCompleted() { return state().tc; }
    static void SetIsTutorialCompleted(bool value);
    static bool isShowFill() { return state().sf; }
    static void SetIsShowFill(bool value);
    static bool isAutoSelectNext() { return state().asn; }
    static void SetIsAutoSelectNext(bool value);
    static bool isTouchEffectEnabled() { return state().te; }
    static void SetIsTouchEffectEnabled(bool value);
    static TouchEffectVibration touchEffectVibration() { return TouchEffectVibration(state().tev); }
    static void SetTouchEffectVibration(TouchEffectVibration value);
    static bool firstRun() { return state().fr; }
    static void SetFirstRun(bool value);
    static int userSlotNumber() { return state().usn; }
    static void SetUserSlotNumber(int value);
    static int episodeSortCount() { return state().esc; }
    static void SetEpisodeSortCount(int value);
    static bool overrideEpisodeSort() { return state().oes; }
    static void SetOverrideEpisodeSort(bool value);
    static int customEpisodeSortCount() { return state().cesc; }
    static void SetCustomEpisodeSortCount(int value);
    static ColoringShadowMode coloringShadowMode() { return ColoringShadowMode(state().csm); }
    static void SetColoringShadowMode(ColoringShadowMode value);
    // Hands the coloring settings to the cake's look; done at start-up and on every change.
    static void SyncOutlineLook();
    static std::string levelListVariant() { return state().llvn; }
    static void SetLevelListVariant(const std::string& value);
    static bool overrideLevelListVariant() { return state().ollv; }
    static void SetOverrideLevelListVariant(bool value);
    static std::string customLevelListVariant() { return state().cllvn; }
    static void SetCustomLevelListVariant(const std::string& value);
    // Stored with its default; nothing reads or changes it.
    static float shownScore() { return state().ssc; }
    static bool IsDevUser() { return state().dvu; }
    static void SetIsDevUser(bool value);
    // Major.minor.build: the revision is not carried back.
    static std::optional<Version> LastPlayedVersion();
    static void SetLastPlayedVersion(const std::optional<Version>& version);

    // Debug mode and the entries behind it are off in this game.
    static bool isDebugMode() { return false; }
    static bool allowDebMode() { return false; }
    // A developer's switch: the catalogue lists its hidden episodes from its next build on.
    static bool showHiddenEpisodes() { return state().she; }
    static void SetShowHiddenEpisodes(bool value);

    static inline engine::Event<> OnHintsChange;
    static inline engine::Event<> OnScoreChange;
    static inline engine::Event<> OnAppRateChanged;
    static inline engine::Event<> OnNotificationAllowedChange;
    static inline engine::Event<SelectionHighlightKind> OnSelectionHighlightChanged;
    static inline engine::Event<bool> OnDebugModeChanged;

    // Start-up: the light scheme until the theme choice was offered, and the user slot.
    static void Init();

    // The progress record; loaded on first use.
    static const std::shared_ptr<GameData>& gameData();
    // The progress record if it is loaded already, else null; never loads it.
    static const std::shared_ptr<GameData>& loadedGameData();
    // Loads the progress: 0 success, 1 read error, 2 stored in a newer format.
    static int InitGameData();
    // The same, with the level list's loader doing the reading; `versionCheck` is only logged.
    static std::shared_ptr<GameData> LoadGameData(int& result, bool versionCheck);
    static void SaveGameData();
    // After the catalogue changed: the progress refilled, the current level kept by path.
    static void RefreshGameData();
    // Developer reset: score 1 and the progress cleared.
    static void ResetGameData();
    // Tops the score up to what the finished episodes should have given.
    static void CompensateScoreDiff();
    static void IncreaseScore(const LevelProfile& level);
    static void IncreaseScore(const EpisodeProfile& episode);

    // The play-test hand-over (process only).
    static inline bool isPlaytest = false;
    static inline std::shared_ptr<CakeInfo> playtestCake;
    static inline std::string playtestFrom;
    static inline std::shared_ptr<TemplateInfo> currentTemplate;

  private:
    template <class T>
    static bool Store(T& field, const T& value);
};
