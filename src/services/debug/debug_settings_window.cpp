/*
 * Shows the current state of the developer switches and writes each change straight back to the
 * place where that setting lives. Start reads the player's settings and the screen, sound and
 * level-list states into the widgets without firing their events. After that the change handlers,
 * connected when the window is built, pass new values on at once, so the window keeps no copy of
 * its own and has no save step. The lists hand over an index that is cast to an enum, which makes
 * the order of their options matter. The other handlers open windows by name or reset things, and
 * game data is erased only after a confirmation.
 */
#include "services/debug/debug_settings_window.h"

#include "app/dialogs/confirm_dialog.h"
#include "app/look_hooks.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/sound/sound_manager.h"
#include "app/ui/custom_toggle.h"
#include "app/ui/hide_ui.h"
#include "app/windows/windows_manager.h"
#include "engine/render/screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "levels/dev/catalogue_settings_panels.h"
#include "levels/dev/developer_notice.h"
#include "levels/dev/partial_episodes_logs_window.h"
#include "levels/level_list_requests.h"
#include "services/ads/terms_window.h"

namespace {

using WM = WindowsManager;

void Tap() {
    LookHooks::PlaySoundFX("button_tap");
}

// Drops the window that ShowWindow returns. A handler that has to adjust what it opened, as
// OnTermsButtonClick does, calls ShowWindow itself.
void Open(const char* name) {
    WM::ShowWindow(name, WM::WindowLayer::Window, false);
}

}  // namespace

// The base class remaps its own references first, then every Ref field of this class follows. A
// new Ref field must be added here as well, or the remap passes it by. The fields are handled in
// groups because a braced list of pointers can hold only one type.
void DebugSettingsWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    for (auto* t : {&themeSelectionToggle, &hideUIToggle, &firstRunToggle, &slowDownToggle,
                    &fullScreenToggle, &hotReloadToggle, &debugSoundToggle,
                    &showHiddenEpisodesToggle})
        t->Remap(remap);
    for (auto* d :
         {&frameRateModeDropdown, &touchEffectVibrationDropdown, &coloringShadowModeDropdown})
        d->Remap(remap);
    lastPlayedVersionLabel.Remap(remap);
    lastPlayedVersionInput.Remap(remap);
}

// Joins three parts of the version and leaves any revision out: 1, 4 and 12 give "1.4.12".
std::string DebugSettingsWindow::LastPlayedVersionText() {
    const auto version = Profile::LastPlayedVersion();
    if (!version) return {};
    return std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
           std::to_string(version->build);
}

// Values are set without notifying because a notified change would run the handlers below: opening
// the panel with hidden episodes shown would bring up the restart notice, and a set first-run flag
// would clear the theme proposal. Each reference is tested, so a layout that lacks a widget simply
// skips it.
void DebugSettingsWindow::Start() {
    if (auto* t = themeSelectionToggle.get())
        t->SetValueWithoutNotify(Profile::themeSelectionProposed());
    if (auto* t = hideUIToggle.get()) t->SetValueWithoutNotify(HideUI::hide());
    if (auto* t = firstRunToggle.get()) t->SetValueWithoutNotify(Profile::firstRun());
    if (auto* d = frameRateModeDropdown.get()) {
        // The old entries go before the new ones are added, so none appears twice. The value comes
        // last because it is an index into the finished list.
        d->ClearOptions();
        // The position of a name is the number that OnFrameRateModeDropdown casts to the mode:
        // picking "Target60" sends 2. Keep this order in step with Profile::FrameRateMode.
        d->AddOptions(
            {"Default", "Target30", "Target60", "Target90", "Target120", "DeviceDefault"});
        d->SetValueWithoutNotify(static_cast<int>(Profile::frameRateMode()));
    }
    if (auto* d = touchEffectVibrationDropdown.get()) {
        d->ClearOptions();
        d->AddOptions({"None", "Light", "Strong"});
        d->SetValueWithoutNotify(static_cast<int>(Profile::touchEffectVibration()));
    }
    if (auto* d = coloringShadowModeDropdown.get()) {
        d->ClearOptions();
        // The entries are picked one by one, so a fourth name in kShadowModeOptions would also
        // have to be added here.
        d->AddOptions({kShadowModeOptions[0], kShadowModeOptions[1], kShadowModeOptions[2]});
        d->SetValueWithoutNotify(static_cast<int>(Profile::coloringShadowMode()));
    }
    if (auto* l = lastPlayedVersionLabel.get()) l->SetText(LastPlayedVersionText());
    if (auto* t = fullScreenToggle.get()) t->SetValueWithoutNotify(engine::Screen::fullScreen());
    if (auto* t = hotReloadToggle.get()) t->SetValueWithoutNotify(LevelListRequests::HotReload());
    if (auto* t = debugSoundToggle.get()) t->SetValueWithoutNotify(SoundManager::debugSound());
    if (auto* t = showHiddenEpisodesToggle.get())
        t->SetValueWithoutNotify(Profile::showHiddenEpisodes());
}

void DebugSettingsWindow::OnShowHiddenEpisodesToggle(bool value) {
    Profile::SetShowHiddenEpisodes(value);
    DeveloperNotice::Show(CatalogueOverridePanel::kRestartMessage);
}

void DebugSettingsWindow::OnPartialLogsButtonClick() {
    Tap();
    Open(PartialEpisodesLogsWindow::kName);
}

void DebugSettingsWindow::OnCloseButtonClick() {
    Tap();
    Close();
}

void DebugSettingsWindow::OnBackgroundMenuButtonClick() {
    Tap();
    Open("BackgroundMenu");
}

// Erases nothing by itself: the work waits for the dialog's answer. When no dialog comes back
// there is nothing to subscribe to, and the data stays as it is.
void DebugSettingsWindow::OnResetGameDataButtonClick() {
    ConfirmDialog* dialog = WM::ShowConfirm(kResetGameDataMessage, WM::WindowLayer::Dialog, false);
    if (!dialog) return;
    dialog->OnYes.Add(this, &DebugSettingsWindow::OnResetGameDataYes);
    dialog->OnNo.Add(this, &DebugSettingsWindow::OnResetGameDataNo);
}

// Called for either answer. Only the chosen handler has run by then, so both are removed together
// to keep the other from staying subscribed.
void DebugSettingsWindow::RemoveDialogHandlers(ConfirmDialog& dialog) {
    dialog.OnYes.Remove(this, &DebugSettingsWindow::OnResetGameDataYes);
    dialog.OnNo.Remove(this, &DebugSettingsWindow::OnResetGameDataNo);
}

void DebugSettingsWindow::OnResetGameDataYes(ConfirmDialog& dialog) {
    RemoveDialogHandlers(dialog);
    Profile::ResetGameData();
    // The level list is loaded again only if it is the current scene, so that it starts afresh
    // after the reset. Any other scene is left running.
    if (ScenesManager::currentScene == "LevelList") ScenesManager::LoadScene("LevelList");
}

void DebugSettingsWindow::OnResetGameDataNo(ConfirmDialog& dialog) {
    RemoveDialogHandlers(dialog);
}

void DebugSettingsWindow::OnAdSettingsButtonClick() {
    Open("AdSettingsWindow");
}

void DebugSettingsWindow::OnThemeSelectionToggle(bool value) {
    Profile::SetThemeSelectionProposed(value);
}

void DebugSettingsWindow::OnRateAppSettingsButtonClick() {
    Open("RateAppSettingsWindow");
}

void DebugSettingsWindow::OnResetTutorialButtonClick() {
    Profile::SetIsTutorialCompleted(false);
}

void DebugSettingsWindow::OnHideUIToggle(bool value) {
    HideUI::SetHide(value);
}

void DebugSettingsWindow::OnNotificationSettingsButtonClick() {
    Open("NotificationSettingsWindow");
}

// The index must be a valid mode number. It comes from the six options that Start adds, so it runs
// from 0 to 5.
void DebugSettingsWindow::OnFrameRateModeDropdown(int index) {
    Profile::SetFrameRateMode(static_cast<Profile::FrameRateMode>(index));
}

void DebugSettingsWindow::OnTouchEffectVibrationDropdown(int index) {
    Profile::SetTouchEffectVibration(static_cast<Profile::TouchEffectVibration>(index));
}

// Switching the flag on also withdraws the theme proposal, as a first run starts without it.
// Switching it off leaves the proposal alone.
void DebugSettingsWindow::OnFirstRunToggle(bool value) {
    Profile::SetFirstRun(value);
    if (!value) return;
    Profile::SetThemeSelectionProposed(false);
    // The theme switch is on this same panel and has to follow the stored value. It does so
    // silently, since the line above has already stored it.
    if (auto* t = themeSelectionToggle.get()) t->SetValueWithoutNotify(false);
}

void DebugSettingsWindow::OnDiskSpaceButtonClick() {
    Open("DiskSpaceWindow");
}

void DebugSettingsWindow::OnColoringShadowModeDropdown(int index) {
    Profile::SetColoringShadowMode(static_cast<Profile::ColoringShadowMode>(index));
}

void DebugSettingsWindow::OnVibrationsButtonClick() {
    Open("VibrationsWindow");
}

void DebugSettingsWindow::OnTermsButtonClick() {
    Window* window = WM::ShowWindow(TermsWindow::kName, WM::WindowLayer::Window, false);
    // Nobody listens to its accept here: accepting only closes it.
    if (auto* terms = dynamic_cast<TermsWindow*>(window)) terms->continuesStartUp = false;
}

void DebugSettingsWindow::OnFullScreenToggle(bool value) {
    engine::Screen::SetFullScreen(value);
}

void DebugSettingsWindow::OnHotReloadToggle(bool value) {
    LevelListRequests::SetHotReload(value);
}

// Puts sound and music back to enabled at volume 1. No widget of this panel shows these four
// settings, so none needs refreshing, and the debug-sound switch keeps its state.
void DebugSettingsWindow::OnSoundResetButtonClick() {
    SoundManager::SetSoundEnabled(true);
    SoundManager::SetSoundVolume(1.f);
    SoundManager::SetMusicEnabled(true);
    SoundManager::SetMusicVolume(1.f);
}

void DebugSettingsWindow::OnDebugSoundToggle(bool value) {
    SoundManager::SetDebugSound(value);
}
