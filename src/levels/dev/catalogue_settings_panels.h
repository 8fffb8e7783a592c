#pragma once
// Two developer settings panels that override the inputs of the level list's
// episode order: how many episodes at the head of the levels file keep file
// order, and which named variant orders the list. Both change the player's
// record; the catalogue picks the change up when it is next built, so each
// change ends with a notice to restart.
//
// Components of a developer settings window; the window's view makes the
// controls and sets the references before the first frame.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class EpisodeSortSettingsPanel : public engine::Cloneable<EpisodeSortSettingsPanel> {
  public:
    static constexpr const char* kRestartMessage = "To apply changes to Level list sort restart the game";

    engine::Ref<engine::Text> sortLabel;
    engine::Ref<engine::Toggle> overrideToggle;
    engine::Ref<engine::InputField> customSortInput;
    engine::Ref<engine::Button> applyButton;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    void OnOverrideToggleValueChanged(bool value);
    // Takes a whole number of 0 or more; anything else changes nothing.
    void OnApplyButtonClick();

  private:
    void RefreshLabel();
    void SetControlsInteractable(bool value);
};

class LevelListVariantSettingsPanel : public engine::Cloneable<LevelListVariantSettingsPanel> {
  public:
    static constexpr const char* kDefaultOption = "Default";

    engine::Ref<engine::Text> variantLabel;
    engine::Ref<engine::Dropdown> customVariantDropdown;
    engine::Ref<engine::Toggle> overrideToggle;
    engine::Ref<engine::Button> applyButton;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    void OnOverrideToggleValueChanged(bool value);
    // Stores the chosen option's name; "Default" selects no variant unless one bears that name.
    void OnApplyButtonClick();

  private:
    void RefreshLabel();
    void SetControlsInteractable(bool value);
};
