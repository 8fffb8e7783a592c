/*
 * Shows the player's settings and writes changes back to the profile, sound and vibration
 * managers. Start fills the controls from those sources without notifying, then subscribes to
 * profile and language changes so the window follows changes made elsewhere. Each of the three
 * dropdowns keeps its options as shared objects mapped to enum values: a chosen index leads to an
 * option, the option to a value, and the current value's option is kept first in the list. The
 * window also opens other windows, pages and scenes, clears the bundle caches in a routine behind
 * a progress dialog, and takes the banner away while it is open.
 */
#include "app/settings/settings_window.h"

#include <algorithm>

#include "app/app.h"
#include "app/app_services.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/look/strings.h"
#include "app/look/themes_window.h"
#include "app/look/ui_palette.h"
#include "app/scenes/scenes_manager.h"
#include "app/sound/sound_manager.h"
#include "app/sound/vibration_manager.h"
#include "app/ui/custom_toggle.h"
#include "app/ui/dropdown_option_font.h"
#include "app/windows/windows_manager.h"
#include "base/banner_space.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/datas.h"
#include "coloring/win/episode_complete_mark.h"
#include "engine/assets/deployment_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/device.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/ads/ads_manager.h"
#include "services/notifications/special_notifications.h"
#include "services/analytics/game_event.h"

namespace {

using Mode = Profile::FrameRateMode;
using Highlight = Profile::SelectionHighlightKind;
using TouchVibration = Profile::TouchEffectVibration;

// These names are also the ends of translation keys, as in "FramerateModeName_Target60", and the
// fallback caption when a key has no text, so renaming one loses its translation.
const char* ModeName(Mode m) {
    switch (m) {
    case Mode::Default: return "Default";
    case Mode::Target30: return "Target30";
    case Mode::Target60: return "Target60";
    case Mode::Target90: return "Target90";
    case Mode::Target120: return "Target120";
    case Mode::DeviceDefault: return "DeviceDefault";
    }
    return "Default";
}
// Completes the key "SelectionHiglightName_", whose spelling has to match the string table.
const char* HighlightName(Highlight k) { return k == Highlight::Glowing ? "Glowing" : "Grey"; }
const char* VibrationName(TouchVibration v) {
    return v == TouchVibration::Light ? "Light" : v == TouchVibration::Strong ? "Strong" : "None";
}

std::string Setting(const std::string& key) {
    return engine::DeploymentSettings::Load(engine::Engine::Get().resources()).Get(key);
}

// The refreshRate hook wins when it is set, then the device is asked. With neither, 60 is assumed,
// so Target60 is accepted while Target90 and Target120 are refused.
int ScreenRefreshRate() {
    if (SettingsWindow::refreshRate) return SettingsWindow::refreshRate();
    return platform::Platform::Exists() ? platform::Platform::Get().device().refreshRate() : 60;
}

// Finds the list position of the option standing for a value, or -1. The map is keyed by the
// option object and not by its text or index, so reordering and translating the list leave the map
// valid.
template <class E>
int IndexOf(const engine::Dropdown& list, const std::map<SettingsWindow::Option, E>& map, E value) {
    for (std::size_t i = 0; i < list.options.size(); ++i) {
        auto it = map.find(list.options[i]);
        if (it != map.end() && it->second == value) return static_cast<int>(i);
    }
    return -1;
}

// Takes the current value's option out, sorts the others by value and puts the current one first.
template <class E>
void Reorder(engine::Dropdown& list, const std::map<SettingsWindow::Option, E>& map, E current) {
    const int at = IndexOf(list, map, current);
    // A value without an option leaves the list as it was; OnFramerateModeChanged adds the option
    // beforehand for that reason.
    if (at < 0) return;
    auto first = list.options[static_cast<std::size_t>(at)];
    list.options.erase(list.options.begin() + at);
    std::stable_sort(list.options.begin(), list.options.end(), [&map](const auto& a, const auto& b) {
        auto ia = map.find(a), ib = map.find(b);
        // An option missing from the map sorts after the enum values, and the stable sort keeps
        // such options in their present order.
        const int va = ia == map.end() ? 1 << 20 : static_cast<int>(ia->second);
        const int vb = ib == map.end() ? 1 << 20 : static_cast<int>(ib->second);
        return va < vb;
    });
    // With options of values 0, 1, 2 and 3 and a current value of 2, the list ends as 2, 0, 1, 3.
    // The current one is then at index 0, which is selected without notifying so that the choice
    // is not handled a second time.
    list.options.insert(list.options.begin(), first);
    list.SetValueWithoutNotify(0);
    list.RefreshShownValue();
}

// Turns a dropdown index into its value by way of the option at that place, since the index alone
// means nothing once the list has been reordered. Gives null for a missing list, an index out of
// range or an unmapped option. The pointer leads into the map, so clearing the map ends its
// validity.
template <class E>
E* Lookup(const engine::Dropdown* list, std::map<SettingsWindow::Option, E>& map, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->options.size())) return nullptr;
    auto it = map.find(list->options[static_cast<std::size_t>(index)]);
    return it == map.end() ? nullptr : &it->second;
}

// Makes a separate object for each entry, because its address is the key in the option maps. The
// caption is provisional: OnLanguageChanged replaces it with the translated text.
SettingsWindow::Option NewOption(const std::string& caption) {
    auto option = std::make_shared<engine::DropdownOption>();
    option->text = caption;
    return option;
}

void ShowNode(engine::Ref<engine::Node>& node, bool shown) {
    if (auto* n = node.get()) n->SetActive(shown);
}

}  // namespace

// The thresholds sit one below the nominal rate, as a screen running at 59.94 Hz may be reported
// as the whole number 59. At 89, Target90 passes and Target120 does not. The modes not named here
// are accepted at any rate.
bool SettingsWindow::CheckScreenForFramerate(Profile::FrameRateMode mode, int refreshRate) {
    switch (mode) {
    case Mode::Target60: return refreshRate >= 59;
    case Mode::Target90: return refreshRate >= 89;
    case Mode::Target120: return refreshRate >= 119;
    default: return true;
    }
}

// Percent-encodes text for a mailto link byte by byte, so "&" becomes "%26" and cannot be read as
// the start of another field. A UTF-8 character of several bytes becomes several groups: "é" gives
// "%C3%A9".
std::string SettingsWindow::EscapeMailText(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, since a negative char would be outside what isalnum accepts and would make
    // the shift below index outside kHex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";  // form-escaping writes "+", which mail programs show as it stands
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Fills the device model, system and version into the translated body, then hands a mailto link to
// the platform. Without a platform nothing is opened.
void SettingsWindow::SendFeedbackMail() {
    std::string model, os;
    if (platform::Platform::Exists()) {
        model = platform::Platform::Get().device().deviceModel();
        os = platform::Platform::Get().device().operatingSystem();
    }
    const Version v = App::version();
    const std::string version = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
    std::string body = Tr("SettingsWindow_FeedbackBody");
    // The 3 is the length of a mark such as "{0}". A translation may leave a mark out, and then
    // that value is skipped; only the first occurrence of each is replaced.
    for (auto [mark, value] : {std::pair{"{0}", model}, {"{1}", os}, {"{2}", version}})
        if (auto at = body.find(mark); at != std::string::npos) body.replace(at, 3, value);
    // Subject and body are escaped separately, after the marks are filled in, so the "?" and "&"
    // that divide the link's fields stay as they are.
    const std::string url = "mailto:" + Setting("supportEmail") + "?subject=" +
                            EscapeMailText(Tr("SettingsWindow_FeedbackSubject")) + "&body=" + EscapeMailText(body);
    if (platform::Platform::Exists()) platform::Platform::Get().links().OpenUrl(url);
}

// Passes the remap on to the base window first and then to the references held here. Each loop
// takes references of a single type, since a braced list cannot mix pointer types, so a new field
// belongs in the loop of its own type.
void SettingsWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    for (auto* r : {&vibrationCheckbox, &notificationsCheckbox, &showFillCheckbox, &autoSelectNextCheckbox,
                    &touchEffectCheckbox, &debugModeCheckbox, &enableSoundCheckbox})
        r->Remap(remap);
    for (auto* r : {&SelectionHighlight, &touchEffectVibrationDropdown, &framerateModeDropdown}) r->Remap(remap);
    for (auto* r : {&DebugBlock, &gdprBlock, &vibrationRow, &touchEffectVibrationRow, &enableSoundRow, &versionContainer})
        r->Remap(remap);
    soundVolumeScrollbar.Remap(remap);
    versionLabel.Remap(remap);
    content.Remap(remap);
}

// Copies the current state into the controls and subscribes to later changes. Controls are set
// without notifying, because a notification would run the handlers that write the same values
// back. The references may be empty, so each control is tested before use.
void SettingsWindow::Start() {
    if (auto* t = vibrationCheckbox.get()) t->SetValueWithoutNotify(VibrationManager::vibrationEnabled());
    ShowNode(vibrationRow, VibrationManager::IsVibrationSupported());

    if (auto* list = SelectionHighlight.get()) {
        list->ClearOptions();
        highlightOptionsMap.clear();
        for (Highlight k : {Highlight::Grey, Highlight::Glowing}) {
            auto option = NewOption(HighlightName(k));
            list->options.push_back(option);
            highlightOptionsMap[option] = k;
        }
        // Subscribed after the options are in place, so filling the list cannot be taken for a
        // choice by the player.
        list->OnValueChanged.Add(this, &SettingsWindow::OnSelectionHighLightChanged);
    }
    Profile::OnSelectionHighlightChanged.Add(this, &SettingsWindow::OnSelectionHighlightValueChanged);
    // Called by hand once, because the event reports only later changes and the list still stands
    // in the order it was filled.
    OnSelectionHighlightValueChanged(Profile::selectionHighlight());

    if (auto* t = showFillCheckbox.get()) t->SetValueWithoutNotify(Profile::isShowFill());
    if (auto* t = autoSelectNextCheckbox.get()) t->SetValueWithoutNotify(Profile::isAutoSelectNext());
    if (auto* t = touchEffectCheckbox.get()) t->SetValueWithoutNotify(Profile::isTouchEffectEnabled());
    if (auto* t = notificationsCheckbox.get()) t->SetValueWithoutNotify(Profile::IsNotificationsAllowed());
    Profile::OnNotificationAllowedChange.Add(this, &SettingsWindow::OnNotificationAllowedChanged);
    Profile::OnDebugModeChanged.Add(this, &SettingsWindow::OnDebugModeChanged);
    OnDebugModeChanged(Profile::isDebugMode());

    // The consent options are offered only to players the consent rules apply to, and only
    // while the consent provider has a form to show.
    ShowNode(gdprBlock, AdsManager::IsUserUnderGDPR() && platform::Platform::Exists() &&
                            AdsManager::IsGDPRFormAvailable());

    if (auto* t = enableSoundCheckbox.get()) t->SetValueWithoutNotify(SoundManager::soundEnabled());
    if (auto* s = soundVolumeScrollbar.get()) s->SetValueWithoutNotify(SoundManager::soundVolume());
    OnDebugSoundChanged();

    // The rows above have just been shown or hidden, so the layout is worked out again at once.
    RebuildLayout();
    UpdateVersion();

    if (auto* list = touchEffectVibrationDropdown.get()) {
        list->ClearOptions();
        touchEffectVibrationOptionsMap.clear();
        for (TouchVibration v : {TouchVibration::None, TouchVibration::Light, TouchVibration::Strong}) {
            auto option = NewOption(VibrationName(v));
            list->options.push_back(option);
            touchEffectVibrationOptionsMap[option] = v;
        }
        OnTouchEffectVibrationChanged(Profile::touchEffectVibration());
    }
    ShowNode(touchEffectVibrationRow, false);

    if (auto* list = framerateModeDropdown.get()) {
        list->ClearOptions();
        framerateOptionsMap.clear();
        auto modes = framerates;
        // The stored mode may not be among the offered ones. It is added to this local copy so
        // that the list can show it, while framerates itself stays unchanged.
        if (std::find(modes.begin(), modes.end(), Profile::frameRateMode()) == modes.end())
            modes.push_back(Profile::frameRateMode());
        for (Mode m : modes) {
            auto option = NewOption(ModeName(m));
            list->options.push_back(option);
            framerateOptionsMap[option] = m;
        }
        OnFramerateModeChanged(Profile::frameRateMode());
        // The greying is redone on each opening of the list, through OnFramerateDropdownShown.
        list->OnListShown.Add(this, &SettingsWindow::OnFramerateDropdownShown);
    }

    Localizing::OnLanguageChange().Add(this, &SettingsWindow::OnLanguageChanged);
    // Has to come after all three option maps are filled: it goes through them to replace the
    // provisional names with translated ones.
    OnLanguageChanged();
}

// The profile and language events do not belong to this window and would go on calling it after
// its end, so each subscription Start made to them is taken back here.
void SettingsWindow::OnDestroy() {
    Localizing::OnLanguageChange().Remove(this, &SettingsWindow::OnLanguageChanged);
    Profile::OnDebugModeChanged.Remove(this, &SettingsWindow::OnDebugModeChanged);
    Profile::OnSelectionHighlightChanged.Remove(this, &SettingsWindow::OnSelectionHighlightValueChanged);
    Profile::OnNotificationAllowedChange.Remove(this, &SettingsWindow::OnNotificationAllowedChanged);
    if (auto* list = SelectionHighlight.get()) list->OnValueChanged.Remove(this, &SettingsWindow::OnSelectionHighLightChanged);
}

// Rebuilds the rows immediately instead of leaving it to a later layout pass. The node holding
// content must have a RectTransform, as the result is dereferenced untested.
void SettingsWindow::RebuildLayout() {
    if (auto* group = content.get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group->node().GetComponent<engine::RectTransform>());
}

// Writes the version as "1.4.2 (57)", with the revision in brackets. In debug mode the affiliate
// text follows in square brackets.
void SettingsWindow::UpdateVersion() {
    const Version v = App::version();
    std::string text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build) + " (" +
                       std::to_string(v.revision) + ")";
    if (Profile::isDebugMode()) text += " [" + App::affiliateStr + "]";
    if (auto* label = versionLabel.get()) label->SetText(text);
    ShowNode(versionContainer, true);
}

void SettingsWindow::OnSelectionHighlightValueChanged(Profile::SelectionHighlightKind kind) {
    auto* list = SelectionHighlight.get();
    if (!list) return;
    const int at = IndexOf(*list, highlightOptionsMap, kind);
    // Also guards the swap below, which needs an option at index 0: an empty list gives -1 and
    // stops here.
    if (at < 0) return;
    // Start gives this list two options, so one swap is enough to bring the current one to the
    // front. If it is there already, the swap changes nothing.
    std::swap(list->options[0], list->options[static_cast<std::size_t>(at)]);
    list->SetValueWithoutNotify(0);
    list->RefreshShownValue();
}

void SettingsWindow::OnTouchEffectVibrationChanged(Profile::TouchEffectVibration value) {
    if (auto* list = touchEffectVibrationDropdown.get()) Reorder(*list, touchEffectVibrationOptionsMap, value);
}

void SettingsWindow::OnFramerateModeChanged(Profile::FrameRateMode mode) {
    auto* list = framerateModeDropdown.get();
    if (!list) return;
    // A mode that was never offered gets its option here, since Reorder does nothing for a value
    // it cannot find.
    if (IndexOf(*list, framerateOptionsMap, mode) < 0) {
        auto option = NewOption(ModeName(mode));
        list->options.push_back(option);
        framerateOptionsMap[option] = mode;
    }
    Reorder(*list, framerateOptionsMap, mode);
}

// Renames the options in place, keeping the objects and therefore the map keys. The order of the
// lists does not change, as Reorder sorts by value and not by caption.
void SettingsWindow::OnLanguageChanged() {
    // Falls back to the plain mode name, so a frame rate option is never blank when its
    // translation is empty.
    auto caption = [](const std::string& key, const char* name) {
        std::string text = Tr(key);
        return text.empty() ? std::string(name) : text;
    };
    for (auto& [option, kind] : highlightOptionsMap)
        option->text = Tr(std::string("SelectionHiglightName_") + HighlightName(kind));
    for (auto& [option, value] : touchEffectVibrationOptionsMap)
        option->text = Tr(std::string("TouchEffectVibrationName_") + VibrationName(value));
    for (auto& [option, mode] : framerateOptionsMap)
        option->text = caption(std::string("FramerateModeName_") + ModeName(mode), ModeName(mode));
    // The text was changed in the options behind the lists' backs, so each list is told to refresh
    // the caption it shows.
    for (auto* list : {SelectionHighlight.get(), touchEffectVibrationDropdown.get(), framerateModeDropdown.get()})
        if (list) list->RefreshShownValue();
    UpdateVersion();
}

// Takes the state from the profile and not from the switch, so a refused permission puts the
// switch back to off.
void SettingsWindow::OnNotificationAllowedChanged() {
    if (auto* t = notificationsCheckbox.get()) t->SetValue(Profile::IsNotificationsAllowed());
}

void SettingsWindow::OnDebugModeChanged(bool) {
    // Reads the profile instead of the argument, so the block and the checkbox both follow the
    // stored mode. The layout is rebuilt afterwards because the block changes the height of the
    // content.
    ShowNode(DebugBlock, Profile::isDebugMode());
    if (auto* t = debugModeCheckbox.get()) t->SetValueWithoutNotify(Profile::isDebugMode());
    RebuildLayout();
}

void SettingsWindow::OnVibrationValueChanged(bool value) { VibrationManager::SetVibrationEnabled(value); }

void SettingsWindow::OnNotificationsValueChanged(bool value) {
    if (!value) {
        // Switching off needs no answer from the system, so it is stored directly.
        Profile::SetIsNotificationsAllowed(false);
        return;
    }
    // Switching on asks the platform; the switch then shows what was allowed, now or once the
    // system's question is answered.
    engine::Ref<SettingsWindow> self(*this);
    // The answer can arrive after the window has gone, hence the reference tested inside the
    // callback in place of a plain this.
    Notifications::NotificationPrompt::ProcessNotificationEnable(*this, [self] {
        if (self) self->OnNotificationAllowedChanged();
    });
    OnNotificationAllowedChanged();
}

void SettingsWindow::OnShowFillValueChanged(bool) {
    if (auto* t = showFillCheckbox.get()) Profile::SetIsShowFill(t->value());
}
void SettingsWindow::OnAutoSelectValueChanged(bool) {
    if (auto* t = autoSelectNextCheckbox.get()) Profile::SetIsAutoSelectNext(t->value());
}
void SettingsWindow::OnToucheEffectCheckbocValueChanged(bool value) { Profile::SetIsTouchEffectEnabled(value); }

void SettingsWindow::OnEnableSoundValueChanged(bool value) {
    SoundManager::SetSoundEnabled(value);
    // The volume slider can be moved only while sound is on; its value is kept.
    if (auto* s = soundVolumeScrollbar.get()) s->SetInteractable(value);
}
void SettingsWindow::OnSoundVolumeValueChanged(float value) { SoundManager::SetSoundVolume(value); }
void SettingsWindow::OnSoundEffectsValueChanged(int index) {
    engine::Log::Error("Cannot select Sound Effect because it is not implemented: index = {}", index);
}

// An index that leads to no option counts as Grey. The list is not reordered here: that is done by
// OnSelectionHighlightValueChanged, which listens to the profile's event.
void SettingsWindow::OnSelectionHighLightChanged(int index) {
    auto* kind = Lookup(SelectionHighlight.get(), highlightOptionsMap, index);
    Profile::SetSelectionHighlight(kind && *kind == Highlight::Glowing ? Highlight::Glowing : Highlight::Grey);
}

void SettingsWindow::OnTouchEffectVibrationDropdownValueChanged(int index) {
    auto* value = Lookup(touchEffectVibrationDropdown.get(), touchEffectVibrationOptionsMap, index);
    if (!value) return;
    Profile::SetTouchEffectVibration(*value);
    // Moves the chosen option to the front; until then the list stands in its old order with
    // another index selected.
    OnTouchEffectVibrationChanged(*value);
}

// Stores a mode only if the screen can reach it. On a 60 Hz screen Target120 needs at least 119,
// so the profile keeps its old mode and the player gets a message.
void SettingsWindow::OnFramerateModeDropdownValueChanged(int index) {
    auto* mode = Lookup(framerateModeDropdown.get(), framerateOptionsMap, index);
    if (!mode) return;
    const Mode chosen = *mode;
    if (CheckScreenForFramerate(chosen, ScreenRefreshRate())) {
        Profile::SetFrameRateMode(chosen);
        OnFramerateModeChanged(chosen);
        return;
    }
    WindowsManager::ShowMessage(Tr("MessageWindow_FramerateMessage"), WindowsManager::WindowLayer::Dialog, false);
    // The dropdown already shows the refused mode. Reordering by the stored one puts the selection
    // back to what is really in force.
    OnFramerateModeChanged(Profile::frameRateMode());
    SoundManager::PlaySoundFX("");
}

void SettingsWindow::OnFramerateDropdownShown() { StartRoutine(GreyFramerateRows()); }

// Colours the open list's rows whose frame rate the screen cannot reach. They can still be tapped;
// OnFramerateModeDropdownValueChanged then refuses them.
engine::Routine SettingsWindow::GreyFramerateRows() {
    // Waits until the frame ends before looking at the rows, and fetches the list only afterwards,
    // as it may have gone in the meantime.
    co_await engine::EndOfFrame{};
    auto* list = framerateModeDropdown.get();
    if (!list) co_return;
    const int rate = ScreenRefreshRate();
    const auto rows = list->shownItems();
    // Starts at 1 because Reorder keeps the mode in use at index 0, and that one is not to be
    // greyed.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        auto* font = rows[i] ? rows[i]->GetComponentInChildren<DropdownOptionFont>() : nullptr;
        auto* text = font ? font->label() : nullptr;
        if (!text) continue;
        for (const auto& [option, mode] : framerateOptionsMap) {
            // A row carries only its label, so its mode is found by comparing captions. This
            // relies on the rows showing the option texts unaltered.
            if (option->text != text->text()) continue;
            if (!CheckScreenForFramerate(mode, rate)) text->SetColor(UIPalette::GetColor("DropdownComponent_GrayedLabel"));
            break;
        }
    }
}

void SettingsWindow::OnLanguageButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    WindowsManager::ShowWindow("LanguageWindow", WindowsManager::WindowLayer::Window, false);
}

void SettingsWindow::OnColorSchemeButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    // The cast gives null when no window came back or it is of another type, and the button label
    // is then left alone.
    auto* window = dynamic_cast<ThemesWindow*>(
        WindowsManager::ShowWindow(ThemesWindow::kName, WindowsManager::WindowLayer::Window, false));
    if (window) window->SetOkButtonLabelValue(Tr("Button_Ok"));
}

void SettingsWindow::OnContactClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    WindowsManager::ShowWindow("ContactWindow", WindowsManager::WindowLayer::Window, false);
}

void SettingsWindow::OnFeedbackClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    SendFeedbackMail();
}

// Takes the name of a deployment setting, not an address. With an empty setting or no platform,
// the tap makes its sound and opens nothing.
void SettingsWindow::OpenPage(const std::string& setting) {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    const std::string url = Setting(setting);
    if (!url.empty() && platform::Platform::Exists()) platform::Platform::Get().links().OpenPage(url);
}
void SettingsWindow::OnPrivacyButtonClick() { OpenPage("privacyUrl"); }
void SettingsWindow::OnTermsButtonClick() { OpenPage("termsUrl"); }
void SettingsWindow::OnInstagramButtonClick() { OpenPage("instagramUrl"); }
void SettingsWindow::OnFacebookButtonClick() { OpenPage("facebookUrl"); }

void SettingsWindow::OnGDPRButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    AdsManager::ShowGDPRConsentMessage();
}

// The sound row is a developer's: it shows only while effects are switched on for debugging.
void SettingsWindow::OnDebugSoundChanged() { ShowNode(enableSoundRow, SoundManager::debugSound()); }

void SettingsWindow::OnCloseButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    Close();
}

void SettingsWindow::OnExitEventButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    // A playtest goes back to the scene it was started from; any other play goes to the level
    // list.
    ScenesManager::LoadScene(Profile::isPlaytest ? Profile::playtestFrom : std::string("LevelList"));
}

void SettingsWindow::OnDebugSettingsClick() {
    if (Profile::allowDebMode())
        WindowsManager::ShowWindow("DebugSettingsWindow", WindowsManager::WindowLayer::Window, false);
}

// The level design scene needs the catalogue. If that is ready the scene loads at once; otherwise
// this window closes and a loading window stands in until the catalogue has arrived.
void SettingsWindow::OpenLevelConstructor() {
    if (Datas::IsInited()) {
        ScenesManager::LoadScene("LevelDesign");
        return;
    }
    Close();
    Window* loading = WindowsManager::ShowWindow("LoadingWindowOld", WindowsManager::WindowLayer::Window, false);
    engine::Ref<Window> loadingRef(loading);
    // The catalogue loads on the window manager, which outlives this window's closing.
    Datas::Init(WindowsManager::instance(), [loadingRef]() mutable {
        // The scene change starts before the loading window closes, so the scene's overlay is
        // already on its way when that window goes. The callback holds no pointer to this window,
        // which was closed earlier.
        ScenesManager::LoadScene("LevelDesign");
        if (loadingRef) loadingRef->Close();
    });
}

void SettingsWindow::ClearBundleCache() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    auto* confirm = WindowsManager::ShowConfirm(Tr("SettingsWindow_ClearCacheMessage"),
                                                WindowsManager::WindowLayer::Dialog, false);
    if (!confirm) return;
    confirm->SetTitle(Tr("SettingsWindow_ClearCacheTitle"));
    if (auto* ok = confirm->OkButtonLabel.get()) ok->SetText(Tr("Button_Proceed"));
    // Nothing is cleared until the player agrees. The routine then runs on this window, with the
    // analytics event sent right after it has started.
    confirm->OnYes.Add(
        [this](ConfirmDialog&) {
            StartRoutine(ClearCacheRoutine());
            GameEventManagerExtensions::TriggerClearCacheEvent(GameEventManager::instance());
        },
        this);
}

// Runs the clearing behind a progress dialog: a short pause, the clearing itself, a bar that
// reaches its end no sooner than half a second after the start, then the completion mark or
// message. The dialog can disappear during any wait, so the reference is tested again after each
// one before it is used.
engine::Routine SettingsWindow::ClearCacheRoutine() {
    auto* shown = dynamic_cast<ProgressDialog*>(
        WindowsManager::ShowDialog(ProgressDialog::kName, WindowsManager::WindowLayer::Dialog, false));
    if (!shown) co_return;
    engine::Ref<ProgressDialog> dialog(shown);
    // A tap outside cancels the clearing; it must not also close the dialog under the routine.
    shown->SetOutsideClose(false);
    // For the first half second the dialog stands empty; the bar and message appear together after
    // it.
    if (auto* bar = shown->progressbar.get()) bar->node().SetActive(false);
    shown->SetMessage("");
    co_await engine::RealSeconds{0.5f};
    if (!dialog) co_return;
    if (auto* bar = dialog->progressbar.get()) bar->node().SetActive(true);
    dialog->SetMessage(Tr("SettingsWindow_ClearProgressMessage"));
    dialog->SetProgress(0.f);
    bool cancel = false;
    // A tap only raises the flag. The clearing polls it through cancelled and decides itself when
    // to stop.
    auto cancelSub = dialog->OnClickOutside.Add([&cancel] { cancel = true; }, this);
    co_await engine::RealSeconds{0.2f};
    if (!dialog) co_return;

    auto& clock = engine::Engine::Get().clock();
    const double start = clock.realtimeSinceStartup();
    // Named before the wait: the compiler destroys captured temporaries of an awaited call twice.
    std::function<void(float)> onProgress = [dialog](float p) mutable {
        if (dialog) dialog->SetProgress(p);
    };
    // Refers to the local flag, which stays alive because this routine is suspended, not finished,
    // while the clearing runs.
    std::function<bool()> cancelled = [&cancel] { return cancel; };
    engine::Routine clearing = Tortavia::Bundles::AssetBundleManager::ClearAllCachesAsync(
        std::move(onProgress), std::move(cancelled));
    co_await clearing;
    if (!dialog) co_return;
    // A clearing quicker than half a second runs the bar on from where it stands over the rest.
    const double minimum = 0.5;
    const float from = dialog->Progress();
    const double catchUpStart = clock.realtimeSinceStartup();
    // If the clearing took 0.2 s and left the bar at 0.6, the rest is 0.3 s; at 0.35 s after the
    // start t is 0.5 and the bar stands at 0.8. After 0.5 s or more the loop is not entered, so
    // the division by rest never meets zero.
    const double rest = minimum - (catchUpStart - start);
    while (dialog && clock.realtimeSinceStartup() - start < minimum) {
        // A press of the left button skips the remaining run, and the bar is set to full below.
        if (engine::Engine::Get().input().GetMouseButtonDown(engine::MouseButton::Left)) break;
        const float t = static_cast<float>((clock.realtimeSinceStartup() - catchUpStart) / rest);
        dialog->SetProgress(from + (1.f - from) * std::clamp(t, 0.f, 1.f));
        co_await engine::NextFrame{};
    }
    if (!dialog) co_return;
    dialog->SetProgress(1.f);
    dialog->SetMessage(Tr("SettingsWindow_ClearCompleteMessage"));
    // The completion mark, when the dialog has one, fills instead of the message.
    engine::Ref<EpisodeCompleteMark> mark(dialog->node().GetComponentInChildren<EpisodeCompleteMark>(true));
    engine::Tween markTween;
    if (mark) {
        dialog->SetMessage("");
        co_await engine::RealSeconds{0.3f};
        if (!dialog || !mark) co_return;
        if (auto* bar = dialog->progressbar.get()) bar->node().SetActive(false);
        mark->node().SetActive(true);
        mark->SetValue(0.f);
        // Fills the mark from 0 to 1 in half a second, independent of the game's time scale. The
        // functions hold a reference and not a pointer: if the mark goes, the getter reports the
        // end value and the setter does nothing.
        markTween = Tweens()
                        .To([mark] { return mark ? mark->Value() : 1.f; },
                            [mark](float v) mutable {
                                if (mark) mark->SetValue(v);
                            },
                            1.f, 0.5f)
                        .Ease(engine::Ease::OutCubic)
                        .Unscaled();
        co_await markTween;
        if (!dialog) co_return;
    }
    // If the dialog begins to hide, by a tap or by itself, the tween is stopped and the mark is
    // put away with it.
    dialog->OnHideStart.Add(
        [markTween, mark](Window&) mutable {
            markTween.Kill();
            if (mark) mark->node().SetActive(false);
        },
        this);
    // The clearing is over, so a tap outside has nothing left to cancel. From here a tap inside
    // closes the dialog early.
    dialog->OnClickOutside.Remove(cancelSub);
    dialog->OnClickInside.Add([dialog]() mutable {
        if (dialog) dialog->Close();
    }, this);
    co_await engine::RealSeconds{1.f};
    // The tap may already have started the closing during this last second; testing closing()
    // keeps it from being started twice.
    if (dialog && !dialog->closing()) dialog->Close();
}

void SettingsWindow::ShowWindow(bool immediate) {
    CenterWindow::ShowWindow(immediate);
    // Shown state and height are noted before the banner is hidden, because HideWindow needs both
    // to bring it back as it was.
    isBannerShown_ = BannerSpace::isBannerShown();
    bannerHeight_ = BannerSpace::bannerHeightUnits();
    if (!isBannerShown_) return;
    // The banner itself goes, not only the room kept for it.
    if (auto& hide = AppServices::Get().hideBanner)
        hide();
    else
        BannerSpace::SetBannerHidden();
}

void SettingsWindow::HideWindow(bool immediate) {
    CenterWindow::HideWindow(immediate);
    // Restores only what ShowWindow took away: with no banner at opening, closing does not bring
    // one up.
    if (!isBannerShown_) return;
    if (auto& show = AppServices::Get().showBanner)
        show();
    else
        BannerSpace::SetBannerShown(bannerHeight_);
}
