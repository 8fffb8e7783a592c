#pragma once
// ScenesManager: every change of scene goes through LoadScene. It covers the
// screen with the overlay (ScenesFade), closes the windows that do not stay
// over scene changes, passes through the empty transit scene "Empty", loads
// the target asynchronously, lets the ad manager show an interstitial, and
// uncovers the new scene. A LoadScene while the overlay is up only renames
// the target; the load in progress then ends on the newest name before the
// overlay lifts. Static events let the game hook into each step.
//
// One per process, made from "ScenesManager/ScenesManager" on first use; it
// survives scene changes, and a second copy destroys itself.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}
class ScenesFade;

class ScenesManager : public engine::Cloneable<ScenesManager> {
  public:
    static constexpr const char* kTemplate = "ScenesManager/ScenesManager";
    static constexpr const char* kTransitScene = "Empty";
    // The longest wait for an interstitial, in real seconds.
    static constexpr float kInterstitialWaitSeconds = 10.f;

    static inline std::string currentScene;
    static inline std::string previousScene;
    static inline bool isFadeShown = false;

    static inline engine::Event<> OnFadeInStart;
    static inline engine::Event<> OnFadeOutComplete;
    static inline engine::Event<> OnSceneUnloaded;
    static inline engine::Event<> OnLoadComplete;
    static inline engine::Event<> OnFadeInComplete;
    static inline engine::Event<> OnAdditiveLoadComplete;

    engine::Ref<ScenesFade> fade;
    engine::Ref<engine::Node> fadeCamera;

    static ScenesManager* instance();
    static ScenesManager* existing();

    static void LoadScene(const std::string& scene);
    static void LoadSceneAdditive(const std::string& scene);
    static void CompleteLoading();
    // Forgets the names and the interstitial wait (tests, and a new process).
    static void Reset();

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnFadeShowStart();
    void OnFadeShowComplete();
    void OnFadeHideComplete();
    engine::Routine Loading();
    engine::Routine LoadingAdditive(std::string scene);
    bool duplicate_ = false;
    static inline bool awaitedForAd_ = false;
};
