#pragma once
// ProgressDialog: a message over a progress bar, growing from nothing and
// shrinking back. A tap on its content raises OnClickInside; a tap outside
// raises OnClickOutside and closes only while outsideClose is on. Start-up
// shows its lower variant ("ProgressDialogLower") while it waits.
//
// WaitingWindow: a message that the player cannot dismiss; its owner closes
// it. WaitingWindowWithButton adds a button, hidden until its owner shows it.

#include <string>

#include "app/windows/center_window.h"

namespace engine {
class Text;
class Slider;
class Button;
}  // namespace engine

class ProgressDialog : public engine::Cloneable<ProgressDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "ProgressDialog";
    static constexpr const char* kLowerName = "ProgressDialogLower";

    engine::Ref<engine::Text> messageLabel;
    engine::Ref<engine::Slider> progressbar;
    engine::Event<> OnClickInside;
    engine::Event<> OnClickOutside;

    float Progress() const;
    void SetProgress(float value);
    float MinScale() const { return minScale; }
    void SetMinScale(float scale) { minScale = scale; }
    bool outsideClose() const { return outsideClose_; }
    void SetOutsideClose(bool close) { outsideClose_ = close; }
    void SetMessage(const std::string& text);
    std::string Message() const;

    void OnInsideClick();
    void OnOutsideClick() override;
    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    bool outsideClose_ = true;
};

class WaitingWindow : public engine::Cloneable<WaitingWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "WaitingWindow";
    engine::Ref<engine::Text> message;
    void OnOutsideClick() override {}
    void RemapRefs(const engine::RefRemap& remap) override;
};

class WaitingWindowWithButton : public engine::Cloneable<WaitingWindowWithButton, WaitingWindow> {
  public:
    static constexpr const char* kName = "WaitingWindowWithButton";
    engine::Ref<engine::Button> m_button;
    engine::Event<> OnButtonClick;
    engine::Node* button() const;
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};
