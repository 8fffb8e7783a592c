/*
 * Runs two settings panels through one shared flow: the base class handles the switch, the apply
 * button and the notice, while each panel reads and writes its own values in the player's record.
 * Start brings the controls in line with the record and only then listens to them. From there a
 * flip of the switch is stored at once, but an entered value is stored only through Apply. The
 * labels take their text from Info rather than from the controls.
 */
#include "levels/dev/catalogue_settings_panels.h"

#include <charconv>

#include "app/ui/custom_toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/dev/developer_notice.h"
#include "levels/info.h"
#include "levels/player_record.h"

namespace {
// A whole decimal number of 0 or more, and nothing else.
bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12" gives 12, while "12a", " 12", "-1", an empty
    // text and a number too large for int all fail and leave `out` as it was.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    out = value;
    return true;
}
}  // namespace

// ---- The shared part ----

void CatalogueOverridePanel::Start() {
    // The controls are filled and set before the handlers are added, so opening the panel neither
    // writes to the record nor shows the restart notice.
    Fill();
    overrideToggle->SetValueWithoutNotify(overridden());
    SetControlsInteractable(overridden());
    RefreshLabel();
    overrideToggle->OnValueChanged.Add(this, &CatalogueOverridePanel::OnOverrideToggleValueChanged);
    applyButton->OnClick.Add(this, &CatalogueOverridePanel::OnApplyButtonClick);
}

// Undoes the two subscriptions made in Start, skipping a control whose reference is empty.
void CatalogueOverridePanel::OnDestroy() {
    if (overrideToggle) overrideToggle->OnValueChanged.Remove(this, &CatalogueOverridePanel::OnOverrideToggleValueChanged);
    if (applyButton) applyButton->OnClick.Remove(this, &CatalogueOverridePanel::OnApplyButtonClick);
}

void CatalogueOverridePanel::RemapShared(const engine::RefRemap& remap) {
    overrideToggle.Remap(remap);
    applyButton.Remap(remap);
}

void CatalogueOverridePanel::OnOverrideToggleValueChanged(bool value) {
    // The record changes first, so that the label is refreshed after the new setting is in place.
    SetOverridden(value);
    SetControlsInteractable(value);
    RefreshLabel();
    DeveloperNotice::Show(kRestartMessage);
}

void CatalogueOverridePanel::OnApplyButtonClick() {
    // A refused value ends here: the label stays and no notice appears.
    if (!Apply()) return;
    RefreshLabel();
    DeveloperNotice::Show(kRestartMessage);
}

void CatalogueOverridePanel::SetControlsInteractable(bool value) {
    applyButton->SetInteractable(value);
    SetValueControlInteractable(value);
}

// ---- EpisodeSortSettingsPanel ----

void EpisodeSortSettingsPanel::RemapRefs(const engine::RefRemap& remap) {
    RemapShared(remap);
    sortLabel.Remap(remap);
    customSortInput.Remap(remap);
}

bool EpisodeSortSettingsPanel::overridden() const { return PlayerRecord::Current().overrideEpisodeSort(); }
void EpisodeSortSettingsPanel::SetOverridden(bool value) { PlayerRecord::Current().SetOverrideEpisodeSort(value); }
void EpisodeSortSettingsPanel::SetValueControlInteractable(bool value) { customSortInput->SetInteractable(value); }

bool EpisodeSortSettingsPanel::Apply() {
    int count = 0;
    if (!ParseCount(customSortInput->text(), count)) return false;
    PlayerRecord::Current().SetCustomEpisodeSortCount(count);
    return true;
}

void EpisodeSortSettingsPanel::RefreshLabel() { sortLabel->SetText(std::to_string(Info::episodeSort())); }

// ---- LevelListVariantSettingsPanel ----

void LevelListVariantSettingsPanel::RemapRefs(const engine::RefRemap& remap) {
    RemapShared(remap);
    variantLabel.Remap(remap);
    customVariantDropdown.Remap(remap);
}

bool LevelListVariantSettingsPanel::overridden() const { return PlayerRecord::Current().overrideLevelListVariant(); }
void LevelListVariantSettingsPanel::SetOverridden(bool value) {
    PlayerRecord::Current().SetOverrideLevelListVariant(value);
}
void LevelListVariantSettingsPanel::SetValueControlInteractable(bool value) {
    customVariantDropdown->SetInteractable(value);
}

void LevelListVariantSettingsPanel::Fill() {
    // The default option always takes index 0, ahead of the named variants.
    std::vector<std::string> names{kDefaultOption};
    for (const auto& variant : Info::listVariants()) names.push_back(variant.name);
    auto& dropdown = *customVariantDropdown;
    dropdown.ClearOptions();
    dropdown.AddOptions(names);
    // Index 0 stands when the stored name matches no option, as when that variant is gone. With
    // the options "Default", "A" and "B", a stored "B" selects 2; among equal names the last one
    // wins.
    int selected = 0;
    const std::string custom = PlayerRecord::Current().customLevelListVariant();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == custom) selected = static_cast<int>(i);
    dropdown.SetValueWithoutNotify(selected);
}

bool LevelListVariantSettingsPanel::Apply() {
    const auto& dropdown = *customVariantDropdown;
    const int index = dropdown.value();
    // Refuses an index with no option behind it, such as -1, before it is used to read the list.
    if (index < 0 || index >= static_cast<int>(dropdown.options.size())) return false;
    // The name is stored rather than the index, so the choice survives a change in the order of
    // the variants.
    PlayerRecord::Current().SetCustomLevelListVariant(dropdown.options[static_cast<std::size_t>(index)]->text);
    return true;
}

void LevelListVariantSettingsPanel::RefreshLabel() { variantLabel->SetText(Info::levelListVariant()); }
