#pragma once
// LoadingWindow: covers the screen while the game waits for content — the
// item catalogue before a level opens, a level's cake and palette icons. It
// loops an animation; when loading takes long it brings up a progress bar
// and Exit, and when it fails (or the device is offline) a message with Exit
// and Retry, telling a full disk apart from other failures. It never closes
// itself: the opener closes it, or the scene change that follows.
//
// Two templates carry it: "Windows/LoadingWindowOld" (shown by name while the
// catalogue loads or a level's cake comes in) and "Windows/LoadingWindow"
// (the events page's, kept over the scene change). The animations, the bar's
// driver and the spinner are components of those templates.
#include <functional>

#include "app/dialogs/progress_dialog.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace engine {
class Node;
class RawImage;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
enum class BundleErrorKind;
class CakeModel;
class HCDecorsList;

class LoadingWindowAnimationBase : public engine::Cloneable<LoadingWindowAnimationBase> {
  public:
    virtual void Pause() {}
    virtual void Play() {}
};

// Lights the indicators one by one, all dark for one interval, and again.
class LoadingWindowCakeAnimation
    : public engine::Cloneable<LoadingWindowCakeAnimation, LoadingWindowAnimationBase> {
  public:
    std::vector<engine::Ref<engine::Node>> indicators;
    float timeInterval = 0.33f;
    float time = 0.f;
    int step = -1;
    bool pause = false;

    void Start() override;
    void Update() override;
    void Pause() override;
    void Play() override { pause = false; }
    void Step();
    void RemapRefs(const engine::RefRemap& remap) override;
};

// Wipes a mask across the picture in a wave, rests, and wipes again.
class LoadingWindowColoringAnimation
    : public engine::Cloneable<LoadingWindowColoringAnimation, LoadingWindowAnimationBase> {
  public:
    engine::Ref<engine::RawImage> mask;
    float minX = 0.f, maxX = 0.25f, minY = -3.82f, maxY = 1.f;
    float widthBase = 0.375f, widthOffset = 0.125f;
    float fillTime = 5.f, delayTime = 1.f;
    float currTime = 0.f;
    bool delay = true;
    bool pause = false;

    void Update() override;
    void Pause() override;
    void Play() override { pause = false; }
    void RemapRefs(const engine::RefRemap& remap) override;
};

// Moves the bar towards what `getProgress` says, four times a second.
class LoadingWindowProgressUpdater : public engine::Cloneable<LoadingWindowProgressUpdater> {
  public:
    using ProgressFunction = std::function<float()>;
    static constexpr float kUpdateSeconds = 0.25f;

    ProgressFunction getProgress;
    engine::Ref<engine::Slider> slider;
    float time = 0.f;
    float currentProgress = 0.f;
    float targetProgress = 0.f;

    void Update() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Tween progressTween_;
};

// A turning icon and "Loading" with one to three dots.
class LoadingIndicator : public engine::Cloneable<LoadingIndicator> {
  public:
    static constexpr float kDegreesPerSecond = -150.f;
    static constexpr float kDotSeconds = 0.5f;
    engine::Ref<engine::RectTransform> icon;
    engine::Ref<engine::Text> text;
    std::string textKey = "LoadingIndicator_Text";
    std::string fallbackLoadText = "Loading";
    float lastTime = 0.f;
    int n = 0;

    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class LoadingWindow : public engine::Cloneable<LoadingWindow, WaitingWindow> {
  public:
    static constexpr const char* kName = "LoadingWindow";
    static constexpr const char* kOldName = "LoadingWindowOld";
    static constexpr const char* CHECK_MSG = "LoadingWindow_CheckMessage";
    static constexpr const char* ERROR_MSG = "LoadingWindow_LoadErrorMessage";
    static constexpr const char* LOW_SPACE_MSG = "LoadingWindow_LowSpaceMessage";
    // Real seconds before a slow load shows its bar and Exit.
    static constexpr float kProgressDelay = 5.f;
    // Free space (MB) at or under which a failed unpacking means a full disk.
    static constexpr int kLowSpaceMb = 100;

    // The coloring level's ways to fetch again what failed: its cake, and its palette icons.
    // Each is set by the level while it lives.
    static inline std::function<void()> reloadCake;
    static inline std::function<bool()> allIconsLoaded;
    static inline std::function<void()> reloadIcons;
    // Free space in MB; the preview cleaner's by default.
    static inline std::function<int()> availableSpace;

    engine::Ref<engine::Node> exitButton;
    engine::Ref<engine::Node> retryButton;
    engine::Ref<LoadingWindowAnimationBase> loadingAnimation;
    engine::Ref<LoadingWindowProgressUpdater> progressUpdater;
    engine::Ref<engine::Node> progressObject;
    // The turning "Loading" sign: shown while the window waits, hidden while it shows a message,
    // which would otherwise read as still loading beside "could not be loaded".
    engine::Ref<engine::Node> spinner;

    bool ignoreCakeEvents() const { return ignoreCakeEvents_; }
    void SetIgnoreCakeEvents(bool ignore) { ignoreCakeEvents_ = ignore; }

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void OnExitButtonClick();
    void OnTryAgainButtonClick();
    // A bundle of the cake or an icon of the palette failed.
    void OnCakeLoadingError(BundleErrorKind kind);
    void OnDecorsListLoadingError(BundleErrorKind kind);
    // Every cake error source the window listens to; the coloring level raises it for its palette.
    static inline engine::Event<BundleErrorKind> OnPaletteLoadingError;

    bool progressShown() const;
    bool buttonsShown() const;
    std::string messageText() const;
    bool spinnerShown() const;

  private:
    void OnLoadingError(BundleErrorKind kind);
    void EnableProgress(bool enable);
    void SetMessage(const std::string& text);
    void ShowButtons(bool shown);
    engine::Routine ProgressAfter(float seconds);
    void StartProgressRoutine();
    void OnOwnHideStart(Window& window);

    bool ignoreCakeEvents_ = false;
    engine::Ref<CakeModel> cakeModel_;
    bool listensToPalette_ = false;
    engine::RoutineHandle progressRoutine_;
};
