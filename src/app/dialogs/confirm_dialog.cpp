/*
 * Turns each button's click into its event, a tap sound and a close. The event is raised before
 * Close, so listeners receive a dialog that has not yet been told to close.
 */
#include "app/dialogs/confirm_dialog.h"

#include "app/dialogs/alert_dialog.h"
#include "app/look_hooks.h"
#include "engine/ui/text.h"

void ConfirmDialog::SetTitle(const std::string& text) {
    SetTextOf(title, text);
}
void ConfirmDialog::SetMessage(const std::string& text) {
    SetTextOf(message, text);
}
std::string ConfirmDialog::Message() const {
    return TextOf(message);
}

void ConfirmDialog::SelectYes() {
    OnYes.Invoke(*this);
    LookHooks::PlaySoundFX("button_tap");
    // Close is not overridden here, so closing raises none of the three events by itself.
    Close();
}

void ConfirmDialog::SelectNo() {
    OnNo.Invoke(*this);
    LookHooks::PlaySoundFX("button_tap");
    Close();
}

void ConfirmDialog::OnCloseButtonClick() {
    LookHooks::PlaySoundFX("button_tap");
    OnClose.Invoke(*this);
    Close();
}

void ConfirmDialog::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    title.Remap(remap);
    message.Remap(remap);
    OkButtonLabel.Remap(remap);
    CancelButtonLabel.Remap(remap);
}
