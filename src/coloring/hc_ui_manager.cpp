#include "coloring/hc_ui_manager.h"

#include <engine/core/node.h>

void HCUIManager::ShowSelectItemMessage() {
    if (selectItemMessage) selectItemMessage->SetActive(true);
}

void HCUIManager::HideSelectItemMessage() {
    if (selectItemMessage) selectItemMessage->SetActive(false);
}
