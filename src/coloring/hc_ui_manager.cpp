/*
 * Forwards show and hide requests to the select-an-entry message, and does nothing without one.
 */
#include "coloring/hc_ui_manager.h"

#include "coloring/feedback/hc_message.h"

void HCUIManager::ShowSelectItemMessage() {
    if (HCMessage* message = selectItemMessage.get()) message->Show();
}

void HCUIManager::HideSelectItemMessage() {
    if (HCMessage* message = selectItemMessage.get()) message->Hide();
}
