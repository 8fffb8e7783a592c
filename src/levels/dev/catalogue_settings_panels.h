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
}  // namespace engine
class CustomToggle;

// The part both panels share: an override switch, an apply button, a label
// showing the value in effect, and the restart notice after every change.
class CatalogueOverridePanel : public engine::Component {
  public:
    static constexpr const char* kRestartMessage = "To apply changes to Level list sort restart the game";

    engine::Ref<CustomToggle> overrideToggle;
    engine::Ref<engine::Button> applyButton;

    void Start() override;
    void OnDestroy() override;
    void OnOverrideToggleValueChanged(bool value);
    void OnApplyButtonClick();

  protected:
    virtual bool overridden() const = 0;
    virtual void SetOverridden(bool value) = 0;
    // The panel's own value control follows the switch with the apply button.
    virtual void SetValueControlInteractable(bool value) = 0;
    // Stores the entered value; false when it is refused.
    virtual bool Apply() = 0;
    virtual void RefreshLabel() = 0;
    virtual void Fill() {}
    void RemapShared(const engine::RefRemap& remap);

  private:
    void SetControlsInteractable(bool value);
};

class EpisodeSortSettingsPanel : public engine::Cloneable<EpisodeSortSettingsPanel, CatalogueOverridePanel> {
  public:
    engine::Ref<engine::Text> sortLabel;
    engine::Ref<engine::InputField> customSortInput;

    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    bool overridden() const override;
    void SetOverridden(bool value) override;
    void SetValueControlInteractable(bool value) override;
    // Takes a whole number of 0 or more; anything else changes nothing.
    bool Apply() override;
    void RefreshLabel() override;
};

class LevelListVariantSettingsPanel
    : public engine::Cloneable<LevelListVariantSettingsPanel, CatalogueOverridePanel> {
  public:
    static constexpr const char* kDefaultOption = "Default";

    engine::Ref<engine::Text> variantLabel;
    engine::Ref<engine::Dropdown> customVariantDropdown;

    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    bool overridden() const override;
    void SetOverridden(bool value) override;
    void SetValueControlInteractable(bool value) override;
    // Stores the chosen option's name; "Default" selects no variant unless one bears that name.
    bool Apply() override;
    void RefreshLabel() override;
    void Fill() override;
};
