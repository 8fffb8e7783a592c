#pragma once
// VectorInputDialog: asks for three numbers at once, X, Y and Z, under a
// message, and hands them to its caller as one vector when OK is pressed.
// Opened by name through the window manager; the caller sets `message` and
// `value` and subscribes to OnConfirm. Closing it any other way says nothing.

#include <engine/core/event.h>
#include <engine/core/object.h>

#include <string>

#include <glm/glm.hpp>

#include "app/windows/center_window.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class VectorInputDialog : public engine::Cloneable<VectorInputDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "VectorInputDialog";

    engine::Ref<engine::Text> messageField;
    engine::Ref<engine::InputField> inputFieldX;
    engine::Ref<engine::InputField> inputFieldY;
    engine::Ref<engine::InputField> inputFieldZ;
    engine::Event<glm::vec3> OnConfirm;

    glm::vec3 value() const { return m_value; }
    // Shows the components in the fields without running the change handler.
    void SetValue(glm::vec3 v);
    std::string message() const;
    void SetMessage(const std::string& text);

    void OnOkButtonClick();
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Each field that holds a finite number replaces its component; the others keep theirs.
    void OnFieldChanged();
    glm::vec3 m_value{0.f};
};
