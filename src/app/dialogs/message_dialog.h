#pragma once
// MessageDialog: a message with one button; OK raises OnOk and closes
// unless closeOnOk is off. Shown with WindowsManager::ShowMessage.

#include <string>

#include "app/windows/center_window.h"

namespace engine {
class Text;
class InputField;
}  // namespace engine

class MessageDialog : public engine::Cloneable<MessageDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "MessageDialog";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> buttonLabel;
    bool closeOnOk = true;
    engine::Event<> OnOk;

    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
    std::string Message() const;
    void OnOkButtonClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};

// InputDialog: a question answered by one line of text; OK hands the text to
// OnInput and closes. Where the platform has an on-screen keyboard the
// content moves up while it shows (ShowKeyboard) and back when it goes.

class InputDialog : public engine::Cloneable<InputDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "InputDialog";
    // Local height the content rises to over an on-screen keyboard.
    static constexpr float kKeyboardLift = 400.f;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::InputField> inputField;
    engine::Event<InputDialog&, const std::string&> OnInput;

    bool keyboardShown() const { return keyboardShown_; }
    void OnOkButtonClick();
    void ShowKeyboard();
    void HideKeyboard();
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void MoveContentTo(float y, engine::Ease ease);
    bool keyboardShown_ = false;
    engine::Tween keyboardMove_;
};
