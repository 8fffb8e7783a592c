#pragma once
// PopUpWindow: a short notice in the middle of the screen that fades in,
// stays `stayTime` seconds of game time and closes itself. Its fade and
// stay values are its own and win over a template's.

#include "app/windows/center_window.h"

namespace engine {
class Text;
}

class PopUpWindow : public engine::Cloneable<PopUpWindow, CenterWindow> {
  public:
    engine::Ref<engine::Text> message;

    float stayTime() const { return stayTime_; }
    void SetStayTime(float seconds) { stayTime_ = seconds; }

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    void ShowWindowComplete() override;

  private:
    engine::Routine Stay();
    float stayTime_ = 3.f;
};
