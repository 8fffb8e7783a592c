#include "levels/dev/catalogue_settings_panels.h"

#include <charconv>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "levels/dev/developer_notice.h"
#include "levels/info.h"
#include "levels/player_record.h"

namespace {
// A whole decimal number of 0 or more, and nothing else.
bool ParseCount(const std::string& text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    out = value;
    return true;
}
}  // namespace

// ---- EpisodeSortSettingsPanel ----

void EpisodeSortSettingsPanel::Start() {
    const bool overridden = PlayerRecord::Current().overrideEpisodeSort();
    overrideToggle->SetIsOnWithoutNotify(overridden);
    SetControlsInteractable(overridden);
    RefreshLabel();
    overrideToggle->OnValueChanged.Add(this, &EpisodeSortSettingsPanel::OnOverrideToggleValueChanged);
    applyButton->OnClick.Add(this, &EpisodeSortSettingsPanel::OnApplyButtonClick);
}

void EpisodeSortSettingsPanel::OnDestroy() {
    if (overrideToggle) overrideToggle->OnValueChanged.Remove(this, &EpisodeSortSettingsPanel::OnOverrideToggleValueChanged);
    if (applyButton) applyButton->OnClick.Remove(this, &EpisodeSortSettingsPanel::OnApplyButtonClick);
}

void EpisodeSortSettingsPanel::RemapRefs(const engine::RefRemap& remap) {
    sortLabel.Remap(remap);
    overrideToggle.Remap(remap);
    customSortInput.Remap(remap);
    applyButton.Remap(remap);
}

void EpisodeSortSettingsPanel::OnOverrideToggleValueChanged(bool value) {
    PlayerRecord::Current().SetOverrideEpisodeSort(value);
    SetControlsInteractable(value);
    RefreshLabel();
    DeveloperNotice::Show(kRestartMessage);
}

void EpisodeSortSettingsPanel::OnApplyButtonClick() {
    int count = 0;
    if (!ParseCount(customSortInput->text(), count)) return;
    PlayerRecord::Current().SetCustomEpisodeSortCount(count);
    RefreshLabel();
    DeveloperNotice::Show(kRestartMessage);
}

void EpisodeSortSettingsPanel::RefreshLabel() { sortLabel->SetText(std::to_string(Info::episodeSort())); }

void EpisodeSortSettingsPanel::SetControlsInteractable(bool value) {
    customSortInput->SetInteractable(value);
    applyButton->SetInteractable(value);
}

// ---- LevelListVariantSettingsPanel ----

void LevelListVariantSettingsPanel::Start() {
    RefreshLabel();
    const auto& player = PlayerRecord::Current();
    overrideToggle->SetIsOnWithoutNotify(player.overrideLevelListVariant());
    SetControlsInteractable(player.overrideLevelListVariant());

    std::vector<std::string> names{kDefaultOption};
    for (const auto& variant : Info::listVariants()) names.push_back(variant.name);
    auto& dropdown = *customVariantDropdown;
    dropdown.ClearOptions();
    dropdown.AddOptions(names);
    int selected = 0;
    const std::string custom = player.customLevelListVariant();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == custom) selected = static_cast<int>(i);
    dropdown.SetValueWithoutNotify(selected);

    overrideToggle->OnValueChanged.Add(this, &LevelListVariantSettingsPanel::OnOverrideToggleValueChanged);
    applyButton->OnClick.Add(this, &LevelListVariantSettingsPanel::OnApplyButtonClick);
}

void LevelListVariantSettingsPanel::OnDestroy() {
    if (overrideToggle)
        overrideToggle->OnValueChanged.Remove(this, &LevelListVariantSettingsPanel::OnOverrideToggleValueChanged);
    if (applyButton) applyButton->OnClick.Remove(this, &LevelListVariantSettingsPanel::OnApplyButtonClick);
}

void LevelListVariantSettingsPanel::RemapRefs(const engine::RefRemap& remap) {
    variantLabel.Remap(remap);
    customVariantDropdown.Remap(remap);
    overrideToggle.Remap(remap);
    applyButton.Remap(remap);
}

void LevelListVariantSettingsPanel::OnOverrideToggleValueChanged(bool value) {
    PlayerRecord::Current().SetOverrideLevelListVariant(value);
    SetControlsInteractable(value);
    RefreshLabel();
    DeveloperNotice::Show(EpisodeSortSettingsPanel::kRestartMessage);
}

void LevelListVariantSettingsPanel::OnApplyButtonClick() {
    const auto& dropdown = *customVariantDropdown;
    const int index = dropdown.value();
    if (index < 0 || index >= static_cast<int>(dropdown.options.size())) return;
    PlayerRecord::Current().SetCustomLevelListVariant(dropdown.options[static_cast<std::size_t>(index)]->text);
    RefreshLabel();
    DeveloperNotice::Show(EpisodeSortSettingsPanel::kRestartMessage);
}

void LevelListVariantSettingsPanel::RefreshLabel() { variantLabel->SetText(Info::levelListVariant()); }

void LevelListVariantSettingsPanel::SetControlsInteractable(bool value) {
    applyButton->SetInteractable(value);
    customVariantDropdown->SetInteractable(value);
}
