/*
 * Implements the progress and waiting windows: values pass to the bar and label when these are
 * present, and clicks are relayed as the windows' own events.
 */
#include "app/dialogs/progress_dialog.h"

#include "app/dialogs/alert_dialog.h"
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

void ProgressDialog::Awake() {
    // Set before the base Awake runs, so that it already finds these values.
    showDuration = 0.2f;
    hideDuration = 0.5f;
    minScale = 0.f;
    CenterWindow::Awake();
}

float ProgressDialog::Progress() const {
    return progressbar ? progressbar->value() : 0.f;
}
void ProgressDialog::SetProgress(float value) {
    // Moves the bar without raising the slider's change event.
    if (progressbar) progressbar->SetValueWithoutNotify(value);
}
void ProgressDialog::SetMessage(const std::string& text) {
    SetTextOf(messageLabel, text);
}
std::string ProgressDialog::Message() const {
    return TextOf(messageLabel);
}

void ProgressDialog::OnInsideClick() {
    OnClickInside.Invoke();
}

void ProgressDialog::OnOutsideClick() {
    // The event precedes the check, so a listener can call SetOutsideClose and decide whether this
    // same tap closes the window.
    OnClickOutside.Invoke();
    if (outsideClose_) CenterWindow::OnOutsideClick();
}

void ProgressDialog::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    messageLabel.Remap(remap);
    progressbar.Remap(remap);
}

void WaitingWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    message.Remap(remap);
}

// Gives the owner the node to activate, or null when the template has no button.
engine::Node* WaitingWindowWithButton::button() const {
    return m_button ? &m_button->node() : nullptr;
}

void WaitingWindowWithButton::Start() {
    if (m_button) m_button->OnClick.Add([this] { OnButtonClick.Invoke(); }, this);
}

void WaitingWindowWithButton::RemapRefs(const engine::RefRemap& remap) {
    WaitingWindow::RemapRefs(remap);
    m_button.Remap(remap);
}
