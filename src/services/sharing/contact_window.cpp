/*
 * Runs the buttons of the contact and message windows: each handler plays the tap sound, then
 * calls a hook, opens a link by its settings key or closes the window.
 */
#include "services/sharing/contact_window.h"

#include "engine/ui/text.h"

#include "services/service_host.h"

namespace {
void Tap() {
    ServiceHost::Get().playSound("button_tap");
}
}  // namespace

void ContactWindow::OnMailButtonClick() {
    Tap();
    // The hook may be unset; the tap then only sounds.
    if (sendFeedbackMail) sendFeedbackMail();
}

void ContactWindow::OnFacebookButtonClick() {
    Tap();
    ServiceHost::Get().OpenSettingLink("facebookUrl");
}

void ContactWindow::OnInstagramButtonClick() {
    Tap();
    ServiceHost::Get().OpenSettingLink("instagramUrl");
}

void ContactWindow::OnCloseButtonClick() {
    Tap();
    if (close) close();
}

void UAMessage::OnCloseButtonClick() {
    Tap();
    Close();
}

void UAMessage::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    titleLabel.Remap(remap);
}
