// The developers' panel: one scrolling list of the switches, lists and
// shortcuts of the debug settings, grouped by what they touch.
#include "app/look/skin_widgets.h"
#include "app/templates.h"
#include "app/ui/hideable_panel.h"
#include "app/ui/custom_toggle.h"
#include "app/ui/dropdown_helpers.h"
#include "engine/core/node.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/dev/catalogue_settings_panels.h"
#include "levels/level_list.h"
#include "levels/level_list_search_panel.h"
#include "services/debug/debug_settings_window.h"
#include "services/debug/developer_view_kit.h"

namespace {

using engine::Node;
using W = DebugSettingsWindow;

// Builds the whole window under parent: first the frame and the DebugSettingsWindow component,
// then the rows from top to bottom in the order of the calls. Rows are connected to their handlers
// here but get no stored values; DebugSettingsWindow::Start fills those in through the references
// set below.
Node& BuildDebugSettingsWindow(Node* parent) {
    const auto panel = devkit::MakePanel(parent, W::kName, "Debug settings");
    Node& list = *panel.list;
    auto made = std::make_unique<W>();
    // The reference is taken while made still owns the object. Moving the pointer into the node
    // hands over ownership but does not move the object, so w stays valid for the handlers
    // connected afterwards.
    W& w = *made;
    // The window gets its background and container while it is still outside the node, so both are
    // already set when the component joins it.
    devkit::Attach(w, panel);
    panel.frame.root->node().AddComponent(std::move(made));
    panel.close->OnClick.Add([&w] { w.OnCloseButtonClick(); }, &w);

    // The inner lambda copies the member pointer, because handler is a parameter that is gone once
    // this helper returns. It keeps w by reference, which is sound because w lives on the heap as
    // a component of the window's root.
    auto button = [&](const char* name, const char* caption, void (W::*handler)()) {
        devkit::Button(list, name, caption).OnClick.Add([&w, handler] { (w.*handler)(); }, &w);
    };
    // Subscribes the handler and, when field is given, stores the switch there so that Start can
    // show its value. A null field is accepted for a switch that nobody needs to reach later.
    auto toggle = [&](const char* name, const char* caption, void (W::*handler)(bool),
                      engine::Ref<CustomToggle>* field) {
        auto& t = devkit::Switch(list, name, caption);
        t.OnValueChanged.Add(&w, handler);
        if (field) field->Reset(&t);
    };
    // The list is made without options. Start adds them and selects the stored mode, so a dropdown
    // added through this helper also needs its block there.
    auto dropdown = [&](const char* name, const char* caption, void (W::*handler)(int),
                        engine::Ref<engine::Dropdown>& field) {
        auto& d = devkit::Dropdown(list, name, caption, {});
        d.OnValueChanged.Add(&w, handler);
        field.Reset(&d);
    };

    devkit::Section(list, "PlayerHeader", "Player");
    toggle("ThemeSelectionToggle", "Theme selection proposed", &W::OnThemeSelectionToggle,
           &w.themeSelectionToggle);
    toggle("FirstRunToggle", "First run", &W::OnFirstRunToggle, &w.firstRunToggle);
    button("ResetTutorialButton", "Reset tutorial", &W::OnResetTutorialButtonClick);
    button("ResetGameDataButton", "Reset game data", &W::OnResetGameDataButtonClick);
    // Only the place for the text is made here; Start writes the version into it.
    w.lastPlayedVersionLabel.Reset(
        &devkit::Value(list, "LastPlayedVersionRow", "Last played version"));
    w.lastPlayedVersionInput.Reset(&devkit::Input(list, "LastPlayedVersionInput", "a.b.c"));
    button("SetLastPlayedVersionButton", "Set last played version", &W::OnInactiveRow);
    button("AddHintsButton", "Add hints", &W::OnInactiveRow);
    button("RemoveHintsButton", "Remove hints", &W::OnInactiveRow);
    button("PrepareLevelUpButton", "Prepare level-up", &W::OnInactiveRow);

    devkit::Section(list, "ServicesHeader", "Services");
    button("AdSettingsButton", "Ad settings", &W::OnAdSettingsButtonClick);
    button("NotificationSettingsButton", "Notification settings",
           &W::OnNotificationSettingsButtonClick);
    button("RateAppSettingsButton", "Rate app settings", &W::OnRateAppSettingsButtonClick);
    button("TermsButton", "Terms window", &W::OnTermsButtonClick);
    button("NewsSettingsButton", "News settings", &W::OnInactiveRow);
    button("AnalyticsButton", "Analytics", &W::OnInactiveRow);
    button("InstallDateButton", "Installation date", &W::OnInactiveRow);

    devkit::Section(list, "LevelsHeader", "Levels");
    toggle("HotReloadToggle", "Level list hot reload", &W::OnHotReloadToggle, &w.hotReloadToggle);
    toggle("ShowHiddenEpisodesToggle", "Show hidden episodes", &W::OnShowHiddenEpisodesToggle,
           &w.showHiddenEpisodesToggle);
    button("PassEpisodeButton", "Pass current episode", &W::OnInactiveRow);
    button("PassEpisodeButLevelButton", "Pass episode but its level", &W::OnInactiveRow);
    button("PassAllEpisodesButton", "Pass all episodes", &W::OnInactiveRow);
    button("ResetEpisodeButton", "Reset current episode", &W::OnInactiveRow);
    button("ResetLevelButton", "Reset level, complete episode", &W::OnInactiveRow);
    button("ResetNewMarksButton", "Reset new-episode marks", &W::OnInactiveRow);
    button("ReleaseSoonButton", "Last episode out soon", &W::OnInactiveRow);
    button("FavoriteAllButton", "Favourite all episodes", &W::OnInactiveRow);
    button("UnfavoriteAllButton", "Unfavourite all episodes", &W::OnInactiveRow);
    button("PartialLogsButton", "Partial episode logs", &W::OnPartialLogsButtonClick);
    // A plain search of the lobby's list by title or path that leaves the chosen category
    // alone; closing it empties the field and so brings every episode back.
    auto& searchButton = devkit::Button(list, "PathSearchButton", "Find episodes by path");
    auto& field = devkit::Input(list, "PathSearchInput", "title or path");
    // devkit::Input returns the field inside the row, one level below the node named
    // "PathSearchInput". The parent is taken so that the complete row, with its margins, fades in
    // and out and not just the inner box.
    Node& fieldRow = *field.node().parent();
    // The canvas group is added before the component that fades the row, so it is already on the
    // node when HideableCanvasGroup arrives.
    fieldRow.AddComponent<engine::CanvasGroup>();
    auto& fade = fieldRow.AddComponent<HideableCanvasGroup>();
    // The row starts out hidden and appears when the button above is pressed; with no delay, each
    // fade takes a quarter of a second.
    fade.initHidden = true;
    fade.showDelay = 0.f;
    fade.showDuration = fade.hideDuration = 0.25f;
    auto& search = fieldRow.AddComponent<LevelListSearchPanel>();
    search.hideablePanel.Reset(&fade);
    search.inputField.Reset(&field);
    // The same button serves for opening and closing, as it calls the panel's switch handler on
    // each press.
    searchButton.OnClick.Add([&search] { search.OnSwitchButtonClick(); }, &search);
    field.OnValueChanged.Add(
        [](const std::string& text) {
            // The lobby is looked up at every change and not kept, since this window can be open
            // while no level list exists. In that case typing has no effect.
            if (LevelList* lobby = LevelList::instance()) lobby->OnFilterTextChanged(text);
        },
        &search);
    button("MovePartialButton", "Move episode in partial list", &W::OnInactiveRow);

    // The two inputs of the episode order, each overridable until the next catalogue build.
    devkit::Section(list, "EpisodeOrderHeader", "Episode order");
    // This panel is a component of the window's root, beside DebugSettingsWindow, and the rows are
    // merely its widgets. That is why the window class has no handlers or fields for them; the
    // same goes for the list variant and the skin panel below.
    auto& sort = panel.frame.root->node().AddComponent<EpisodeSortSettingsPanel>();
    sort.sortLabel.Reset(&devkit::Value(list, "EpisodeSortRow", "Head of the file"));
    sort.overrideToggle.Reset(
        &devkit::Switch(list, "EpisodeSortOverrideToggle", "Override the head count"));
    sort.customSortInput.Reset(&devkit::Input(list, "EpisodeSortInput", "episodes"));
    sort.applyButton.Reset(&devkit::Button(list, "EpisodeSortApplyButton", "Apply the head count"));
    auto& variant = panel.frame.root->node().AddComponent<LevelListVariantSettingsPanel>();
    variant.variantLabel.Reset(&devkit::Value(list, "ListVariantRow", "List variant"));
    variant.overrideToggle.Reset(
        &devkit::Switch(list, "ListVariantOverrideToggle", "Override the variant"));
    // Made empty, as the names of the variants are not known here.
    variant.customVariantDropdown.Reset(
        &devkit::Dropdown(list, "ListVariantDropdown", "Variant", {}));
    variant.applyButton.Reset(&devkit::Button(list, "ListVariantApplyButton", "Apply the variant"));

    devkit::Section(list, "LookHeader", "Look and feel");
    // The seasonal skin, pinned by hand while the override is on.
    auto& skins = panel.frame.root->node().AddComponent<UISkinSettingsPanel>();
    skins.overrideToggle.Reset(&devkit::Switch(list, "SkinOverrideToggle", "Pin a skin"));
    skins.namesDropdown.Reset(&devkit::Dropdown(list, "SkinDropdown", "Skin", {}));
    toggle("HideUIToggle", "Hide interface", &W::OnHideUIToggle, &w.hideUIToggle);
    toggle("FullScreenToggle", "Full screen", &W::OnFullScreenToggle, &w.fullScreenToggle);
    toggle("SlowDownToggle", "Slow down", &W::OnInactiveToggle, &w.slowDownToggle);
    dropdown("FrameRateModeDropdown", "Frame rate", &W::OnFrameRateModeDropdown,
             w.frameRateModeDropdown);
    dropdown("TouchEffectVibrationDropdown", "Touch vibration", &W::OnTouchEffectVibrationDropdown,
             w.touchEffectVibrationDropdown);
    dropdown("ColoringShadowModeDropdown", "Coloring shadows", &W::OnColoringShadowModeDropdown,
             w.coloringShadowModeDropdown);
    button("BackgroundMenuButton", "Background menu", &W::OnBackgroundMenuButtonClick);
    button("VibrationsButton", "Vibrations", &W::OnVibrationsButtonClick);
    button("SoundResetButton", "Reset sound settings", &W::OnSoundResetButtonClick);
    toggle("DebugSoundToggle", "Debug sound", &W::OnDebugSoundToggle, &w.debugSoundToggle);

    devkit::Section(list, "DeviceHeader", "Device");
    // The screen's size and safe area, read again each time the window opens.
    engine::Text& screenSize = devkit::Value(list, "ScreenSizeRow", "Screen size");
    engine::Text& safeArea = devkit::Value(list, "SafeAreaRow", "Safe area");
    // The panel gets a child node of its own so that it can be switched off and on without
    // touching the window's root.
    Node& params = panel.frame.root->node().AddChild("ScreenParams");
    // The node stays off while the component is added and its two labels are set. Switching it on
    // afterwards means that activation finds both references filled; added to an active node, the
    // component could wake before it has them.
    params.SetActive(false);
    auto& screen = params.AddComponent<ScreenParamsPanel>();
    screen.labelScreenSize.Reset(&screenSize);
    screen.labelSafeArea.Reset(&safeArea);
    params.SetActive(true);
    button("DiskSpaceButton", "Disk space", &W::OnDiskSpaceButtonClick);
    button("ConsoleButton", "Show console", &W::OnInactiveRow);
    button("TestErrorButton", "Send test error", &W::OnInactiveRow);
    // The root is returned, not the card or the list, because the window component and the added
    // settings panels sit on this node.
    return panel.frame.root->node();
}

}  // namespace

// Declared by hand instead of through a header. If the parameters of the definition change, this
// line must change too, or the mismatch shows up only at link time.
void RegisterPartialEpisodesLogsWindowTemplate();

// The name must stay "Windows/" followed by DebugSettingsWindow::kName. The partial-logs window is
// registered along with it because a button of this panel opens that window by name, so one call
// at set-up covers both.
void RegisterDebugSettingsWindowTemplate() {
    Templates::Register("Windows/DebugSettingsWindow", BuildDebugSettingsWindow);
    RegisterPartialEpisodesLogsWindowTemplate();
}
