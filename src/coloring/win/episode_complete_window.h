#pragma once
// EpisodeCompleteWindow: a short congratulation on a finished episode over a
// backdrop that follows the color scheme, with the player's level bar filling
// to the current score. It cannot be dismissed: it closes itself after three
// seconds of real time, whatever the game's time scale.

#include "app/windows/center_window.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Node;
}
class ScoreProgress;

class EpisodeCompleteWindow : public engine::Cloneable<EpisodeCompleteWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "EpisodeCompleteWindow";
    static constexpr float kShowSeconds = 3.f;
    static constexpr float kProgressDelay = 1.f;

    engine::Ref<engine::Node> darkBack;
    engine::Ref<engine::Node> lightBack;
    engine::Ref<ScoreProgress> progress;

    void OnColorSchemeChanged();
    void OnOutsideClick() override {}

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine CloseTimer();
};
