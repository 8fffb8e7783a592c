#pragma once
// SettingsWindow: the settings screen. Switches for vibration, notifications,
// the fill animation, auto-selecting the next color and the touch effect;
// lists for the selection highlight and the frame rate; rows that open the
// language and theme windows, send feedback, clear the downloaded cakes and
// open the maker's pages; and the version. Every control mirrors its setting
// when the window opens, without echoing it back, and writes it when the
// player changes it. Made from "Windows/SettingsWindow" by the window system.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/profile.h"
#include "app/windows/center_window.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Dropdown;
struct DropdownOption;
class Node;
class Text;
class Slider;
class VerticalLayoutGroup;
}  // namespace engine
class CustomToggle;
class ProgressDialog;

class SettingsWindow : public engine::Cloneable<SettingsWindow, CenterWindow> {
public:
    static constexpr const char* kName = "SettingsWindow";
    using Option = std::shared_ptr<engine::DropdownOption>;

    // The frame-rate modes always offered, in this order.
    static inline const std::vector<Profile::FrameRateMode> framerates{
        Profile::FrameRateMode::Default, Profile::FrameRateMode::Target60, Profile::FrameRateMode::Target90,
        Profile::FrameRateMode::Target120};

    engine::Ref<CustomToggle> vibrationCheckbox, notificationsCheckbox, showFillCheckbox, autoSelectNextCheckbox,
        touchEffectCheckbox, debugModeCheckbox, enableSoundCheckbox;
    engine::Ref<engine::Dropdown> SelectionHighlight, touchEffectVibrationDropdown, framerateModeDropdown;
    engine::Ref<engine::Slider> soundVolumeScrollbar;
    engine::Ref<engine::Node> DebugBlock, gdprBlock, vibrationRow, touchEffectVibrationRow, enableSoundRow;
    engine::Ref<engine::Node> versionContainer;
    engine::Ref<engine::Text> versionLabel;
    engine::Ref<engine::VerticalLayoutGroup> content;

    std::map<Option, Profile::SelectionHighlightKind> highlightOptionsMap;
    std::map<Option, Profile::TouchEffectVibration> touchEffectVibrationOptionsMap;
    std::map<Option, Profile::FrameRateMode> framerateOptionsMap;

    // Whether the screen can show `mode`: its refresh rate in whole hertz reaches 59, 89 or 119.
    static bool CheckScreenForFramerate(Profile::FrameRateMode mode, int refreshRate);
    // Opens a mail to the support address with the device and version filled in.
    static void SendFeedbackMail();
    // URL form-escaping with spaces as "%20".
    static std::string EscapeMailText(const std::string& text);

    // Handlers bound by the template.
    void OnVibrationValueChanged(bool value);
    void OnNotificationsValueChanged(bool value);
    void OnShowFillValueChanged(bool value);
    void OnAutoSelectValueChanged(bool value);
    void OnToucheEffectCheckbocValueChanged(bool value);
    void OnEnableSoundValueChanged(bool value);
    void OnSoundVolumeValueChanged(float value);
    void OnSoundEffectsValueChanged(int index);
    void OnSelectionHighLightChanged(int index);
    void OnTouchEffectVibrationDropdownValueChanged(int index);
    void OnFramerateModeDropdownValueChanged(int index);
    void OnFramerateDropdownShown();
    void OnLanguageButtonClick();
    void OnColorSchemeButtonClick();
    void OnContactClick();
    void OnFeedbackClick();
    void OnPrivacyButtonClick();
    void OnTermsButtonClick();
    void OnInstagramButtonClick();
    void OnFacebookButtonClick();
    void OnGDPRButtonClick();
    void OnDebugSoundChanged();
    void ClearBundleCache();
    void OnCloseButtonClick();
    void OnExitEventButtonClick();
    void OnDebugSettingsClick();
    void OpenLevelConstructor();
    void OnDebugModeStateChange(bool) {}

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The screen's refresh rate; the platform's, replaceable by tests.
    static inline std::function<int()> refreshRate;

protected:
    void ShowWindow(bool immediate) override;
    void HideWindow(bool immediate) override;

private:
    void OnSelectionHighlightValueChanged(Profile::SelectionHighlightKind kind);
    void OnTouchEffectVibrationChanged(Profile::TouchEffectVibration value);
    void OnFramerateModeChanged(Profile::FrameRateMode mode);
    void OnNotificationAllowedChanged();
    void OnDebugModeChanged(bool debugMode);
    void OnLanguageChanged();
    void UpdateVersion();
    void RebuildLayout();
    void OpenPage(const std::string& setting);
    engine::Routine ClearCacheRoutine();
    engine::Routine GreyFramerateRows();

    bool isBannerShown_ = false;
    float bannerHeight_ = 0.f;
};

void RegisterSettingsWindowTemplate();
