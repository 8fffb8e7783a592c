#pragma once
// LevelListSearchPanel: a plain search toggle for the level list. Its button
// slides a panel with a text field in and out; closing it empties the field.
// The field is meant to feed the list's text-only search
// (LevelList::OnFilterTextChanged), which leaves the category alone.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class InputField;
}
class HideablePanel;

class LevelListSearchPanel : public engine::Cloneable<LevelListSearchPanel> {
  public:
    engine::Ref<HideablePanel> hideablePanel;
    engine::Ref<engine::InputField> inputField;

    bool showSearch() const { return showSearch_; }
    void OnSwitchButtonClick();
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    bool showSearch_ = false;
};
