#pragma once
// SideWindow: a panel that slides in from an offset of its shown place (by
// default from below) over an optional backdrop, and slides back out when
// it closes. The shown place is read at every show, so content moved
// between two shows slides to its new place. Real time throughout.

#include <glm/glm.hpp>
#include <vector>

#include "app/windows/window.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

class SideWindow : public engine::Cloneable<SideWindow, Window> {
  public:
    engine::Ref<engine::CanvasGroup> background;  // optional
    engine::Ref<engine::CanvasGroup> container;
    glm::vec3 hiddenDelta{0.f, -800.f, 0.f};
    float showDuration = 0.5f;
    float hideDuration = 0.3f;
    float showContainerDelay = 0.f;
    glm::vec3 shownPosition{0.f};
    glm::vec3 hiddenPosition{0.f};

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    void ShowWindow(bool immediate) override;
    void HideWindow(bool immediate) override;

  private:
    void StopAnimations();
    void SetContentPosition(glm::vec3 p);
    glm::vec3 ContentPosition() const;
    std::vector<engine::Tween> running_;
};
