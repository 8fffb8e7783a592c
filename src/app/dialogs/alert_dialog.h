#pragma once
// AlertDialog: a notice with one OK button. Every way of dismissing it
// (OK, a tap outside, the back key) raises OnOk; with allowClose off it
// stays open and only raises OnOk. Shown with WindowsManager::Alert.

#include <string>

#include "app/windows/center_window.h"

namespace engine {
class Text;
}

class AlertDialog : public engine::Cloneable<AlertDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "AlertDialog";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> okButtonLabel;
    bool allowClose = true;
    engine::Event<AlertDialog&> OnOk;

    std::string Title() const;
    void SetTitle(const std::string& text);
    std::string Message() const;
    void SetMessage(const std::string& text);
    std::string OkLabel() const;
    void SetOkLabel(const std::string& text);

    // The OK action, also what a tap outside and the back key end in.
    void Close() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

// Reads and writes a text component that may be missing from a template.
std::string TextOf(const engine::Ref<engine::Text>& text);
void SetTextOf(const engine::Ref<engine::Text>& text, const std::string& value);
