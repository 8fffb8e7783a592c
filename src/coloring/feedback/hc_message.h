#pragma once
// HCMessage: a hint text of the coloring screen that fades in, stays two
// seconds and fades out; showing it again while it is up restarts the two
// seconds. The screen's one instance asks the player to pick a palette entry.
// Fades run on game time, the stay on real time.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace engine {
class CanvasGroup;
}

class HCMessage : public engine::Cloneable<HCMessage> {
  public:
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kStay = 2.f;
    static constexpr float kFadeOut = 1.f;
    static constexpr float kHide = 0.5f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Tween fadeTween;
    engine::RoutineHandle delayCoroutine;

    void Show();
    void Hide();

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine HideLater();
};
