#pragma once
// The contact screen of the settings window: a feedback mail and the
// studio's two social pages; and UAMessage, a plain message window opened
// by its button. Their views draw them; these run the buttons.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/windows/center_window.h"
#include "engine/core/component.h"

namespace engine {
class Text;
}

class ContactWindow : public engine::Cloneable<ContactWindow> {
  public:
    // Opens the feedback mail; set by the settings window.
    static inline std::function<void()> sendFeedbackMail;
    std::function<void()> close;

    void OnMailButtonClick();
    void OnFacebookButtonClick();
    void OnInstagramButtonClick();
    void OnCloseButtonClick();
};

// UAMessage: a plain message window whose whole content is its template;
// the title and the two placements are the template's and no code reads them.
class UAMessage : public engine::Cloneable<UAMessage, CenterWindow> {
  public:
    static constexpr const char* kName = "UAMessage";
    engine::Ref<engine::Text> titleLabel;
    glm::vec2 showPosition{0.f};
    glm::vec2 hidePosition{0.f};
    // The window's button.
    void OnCloseButtonClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};

class UAMessageButton : public engine::Cloneable<UAMessageButton> {
  public:
    static inline std::function<void(const std::string& name)> openWindow;
    void OnClick() {
        if (openWindow) openWindow("UAMessage");
    }
};
