/*
 * Moves text to and from the labels through two helpers that tolerate a missing component, and
 * sends every dismissal through the overridden Close.
 */
#include "app/dialogs/alert_dialog.h"

#include "app/look_hooks.h"
#include "engine/ui/text.h"

std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text() : std::string();
}
void SetTextOf(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string AlertDialog::Title() const {
    return TextOf(title);
}
void AlertDialog::SetTitle(const std::string& text) {
    SetTextOf(title, text);
}
std::string AlertDialog::Message() const {
    return TextOf(message);
}
void AlertDialog::SetMessage(const std::string& text) {
    SetTextOf(message, text);
}
std::string AlertDialog::OkLabel() const {
    return TextOf(okButtonLabel);
}
void AlertDialog::SetOkLabel(const std::string& text) {
    SetTextOf(okButtonLabel, text);
}

void AlertDialog::Close() {
    // Listeners run before allowClose is read, so a handler that turns it off keeps this very
    // dismissal from closing the window.
    OnOk.Invoke(*this);
    LookHooks::PlaySoundFX("button_tap");
    // The qualified call reaches the base version; a plain Close() would recurse.
    if (allowClose) CenterWindow::Close();
}

void AlertDialog::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    title.Remap(remap);
    message.Remap(remap);
    okButtonLabel.Remap(remap);
}
