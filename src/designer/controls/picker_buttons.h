#pragma once
// The picker buttons of the decoration and garnish menus make the selected
// item the one to place next, as if it had been chosen in the strip; the
// info button shows the selected decoration's catalogue name, set and group.
// Each is usable only for a selection of one kind of item, and the pickers
// only while that item is not already the one to place.

#include "designer/controls/control_bases.h"

namespace engine {
class CanvasGroup;
}
class ThumbnailsListSwitchButton;

class DecorPickerButton : public engine::Cloneable<DecorPickerButton, DecorControls> {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isEnabled = false;
    // The scene's switch between the editing view and the palette preview; none is allowed.
    engine::Ref<ThumbnailsListSwitchButton> listSwitchButton;

    void SetDecor(CakeDecor* value) override;
    void SetDecors(DecorList* value) override;
    void UpdateControl();
    void OnDecorIdChanged() { UpdateControl(); }
    void OnClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Ref<engine::Component> subscribed_;
};

class GarniturePickerButton : public engine::Cloneable<GarniturePickerButton, GarnitureControls> {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isEnabled = false;
    // The scene's switch between the editing view and the palette preview; none is allowed.
    engine::Ref<ThumbnailsListSwitchButton> listSwitchButton;

    void SetGarniture(CakeGarniture* value) override;
    void SetGarnitures(GarnitureList* value) override;
    void UpdateControl();
    void OnGarnitureIdChanged() { UpdateControl(); }
    void OnClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Ref<engine::Component> subscribed_;
};

class DecorInfoButton : public engine::Cloneable<DecorInfoButton, DecorControls> {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isEnabled = false;

    void SetDecor(CakeDecor* value) override;
    void SetDecors(DecorList* value) override;
    void UpdateControl();
    void OnClick();
    // "name:  ", then "set:  " and "group:  " lines when the definition has them.
    static std::string InfoText(int decorId);
    void RemapRefs(const engine::RefRemap& remap) override;
};
