#pragma once
// CenterWindow: a window in the middle of the screen whose content scales
// and fades in over a dimmed backdrop, and back out when it closes. The base
// of most windows and of every standard dialog. All its motion runs in real
// time, so it works while game time is stopped. A hide stops a show that is
// still running, so a closing window never reads as shown.

#include <vector>

#include "app/windows/window.h"
#include "engine/core/ease.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

class CenterWindow : public engine::Cloneable<CenterWindow, Window> {
  public:
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::CanvasGroup> container;
    float showDuration = 0.2f;
    float hideDuration = 0.2f;
    float minScale = 0.9f;
    float minAlpha = 0.f;
    engine::Ease showEase = engine::Ease::OutCubic;
    engine::Ease hideEase = engine::Ease::OutCubic;

    bool keepBackgroundOnHide() const { return keepBackgroundOnHide_; }
    void SetKeepBackgroundOnHide(bool keep) { keepBackgroundOnHide_ = keep; }

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    void ShowWindow(bool immediate) override;
    void HideWindow(bool immediate) override;
    void StopAnimations();
    void SetContentScale(float scale);
    std::vector<engine::Tween> running_;

  private:
    bool keepBackgroundOnHide_ = false;
};
