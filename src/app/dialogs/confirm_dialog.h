#pragma once
// ConfirmDialog: a yes-or-no question. Yes and no each raise their event
// and close; the close button raises OnClose; a tap outside or the back
// key only cancels and closes, answering neither. Shown with
// WindowsManager::ShowConfirm.

#include <string>

#include "app/windows/center_window.h"

namespace engine {
class Text;
}

class ConfirmDialog : public engine::Cloneable<ConfirmDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "ConfirmDialog";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> OkButtonLabel;
    engine::Ref<engine::Text> CancelButtonLabel;
    engine::Event<ConfirmDialog&> OnYes;
    engine::Event<ConfirmDialog&> OnNo;
    engine::Event<ConfirmDialog&> OnClose;

    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
    std::string Message() const;

    void SelectYes();
    void SelectNo();
    void OnCloseButtonClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};
