/*
 * Answers a tap with the button sound and a dialog holding the localized text behind kMessageKey.
 */
#include "coloring/win/replay_mode_panel.h"

#include "app/look/strings.h"
#include "app/sound/sound_manager.h"
#include "app/windows/windows_manager.h"

void ReplayModePanel::OnClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    WindowsManager::ShowMessage(Strings::Get(kMessageKey).ToString(), WindowsManager::WindowLayer::Dialog, false);
}
