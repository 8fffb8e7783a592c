#pragma once
// PartsWindow: a window whose content comes in piece by piece: a dimming
// background fades in while each of its parts shows a little after the one
// before, and the window counts as shown when the last part has finished.
// Owned by its node; the window manager destroys it at the end of its hide.

#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <vector>

#include "app/windows/window.h"

namespace engine {
class CanvasGroup;
}
class WindowPartAnimator;

class PartsWindow : public engine::Cloneable<PartsWindow, Window> {
  public:
    // All parts have started within this many seconds.
    static constexpr float kPartsSpread = 0.2f;

    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::CanvasGroup> container;
    std::vector<engine::Ref<WindowPartAnimator>> partAnimators;
    float showDuration = 0.5f;
    float showPartsDelay = 0.05f;
    float hideDuration = 0.3f;

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    void ShowWindow(bool immediate) override;
    void ShowWindowComplete() override;
    void HideWindow(bool immediate) override;
    void HideWindowComplete() override;
    // Sets the delay step and hides the content; derived windows run it once their parts exist.
    void PrepareParts();

  private:
    void OnLastPartShown(WindowPartAnimator& part);
    std::vector<engine::Tween> running_;
};
