#pragma once
// DebugSettingsWindow: the developers' panel of switches and shortcuts. It
// edits a few of the player's preferences directly (theme proposal, first
// run, frame-rate mode, touch vibration, coloring shadows), resets progress,
// the tutorial and the sound settings, flips the engine's full screen and the
// level list's hot reload, and opens the developer service windows and the
// test windows of the other parts of the game. The settings screen opens it
// only while the player's record allows debug mode. Many of its rows are
// placeholders that do nothing on this build.
//
// Made from the template "Windows/DebugSettingsWindow"; destroyed when hidden.

#include <string>

#include "app/windows/center_window.h"
#include "engine/core/object.h"

namespace engine {
class Dropdown;
class InputField;
class Text;
}  // namespace engine
class ConfirmDialog;
class CustomToggle;

class DebugSettingsWindow : public engine::Cloneable<DebugSettingsWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "DebugSettingsWindow";
    static constexpr const char* kResetGameDataMessage = "Do you want to reset game data?";
    // Options of the coloring-shadow list, by mode index.
    static constexpr const char* kShadowModeOptions[] = {"Disable for BW", "Disable (Bases)",
                                                         "Keep enabled"};

    engine::Ref<CustomToggle> themeSelectionToggle;
    engine::Ref<CustomToggle> hideUIToggle;
    engine::Ref<CustomToggle> firstRunToggle;
    engine::Ref<CustomToggle> slowDownToggle;
    engine::Ref<CustomToggle> fullScreenToggle;
    engine::Ref<CustomToggle> hotReloadToggle;
    engine::Ref<CustomToggle> debugSoundToggle;
    engine::Ref<CustomToggle> showHiddenEpisodesToggle;
    engine::Ref<engine::Dropdown> frameRateModeDropdown;
    engine::Ref<engine::Dropdown> touchEffectVibrationDropdown;
    engine::Ref<engine::Dropdown> coloringShadowModeDropdown;
    engine::Ref<engine::Text> lastPlayedVersionLabel;
    engine::Ref<engine::InputField> lastPlayedVersionInput;

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void OnCloseButtonClick();
    void OnBackgroundMenuButtonClick();
    void OnResetGameDataButtonClick();
    void OnAdSettingsButtonClick();
    void OnThemeSelectionToggle(bool value);
    void OnRateAppSettingsButtonClick();
    void OnResetTutorialButtonClick();
    void OnHideUIToggle(bool value);
    void OnNotificationSettingsButtonClick();
    void OnFrameRateModeDropdown(int index);
    void OnTouchEffectVibrationDropdown(int index);
    void OnFirstRunToggle(bool value);
    void OnDiskSpaceButtonClick();
    void OnColoringShadowModeDropdown(int index);
    void OnVibrationsButtonClick();
    void OnTermsButtonClick();
    void OnFullScreenToggle(bool value);
    void OnHotReloadToggle(bool value);
    void OnSoundResetButtonClick();
    void OnDebugSoundToggle(bool value);
    // Takes effect at the next build of the level catalogue: the restart notice says so.
    void OnShowHiddenEpisodesToggle(bool value);
    void OnPartialLogsButtonClick();
    // Rows kept for the studio's muscle memory; they do nothing on this build.
    void OnInactiveRow() {}
    void OnInactiveToggle(bool) {}

    // "a.b.c" of the last played version; empty when none is stored.
    static std::string LastPlayedVersionText();

  private:
    void OnResetGameDataYes(ConfirmDialog& dialog);
    void OnResetGameDataNo(ConfirmDialog& dialog);
    void RemoveDialogHandlers(ConfirmDialog& dialog);
};

void RegisterDebugSettingsWindowTemplate();
