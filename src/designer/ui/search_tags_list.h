#pragma once
// SearchTagsList: the drop-down list of search tags beside a designer mode's
// search field. A mode fills it with the tags its items carry; pressing a tag
// writes the tag's title into the search field (which runs the mode's search)
// and closes the list. Tag buttons are copies of a hidden template; the list
// owns them under `tagItemsParent`.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <vector>

#include "cake/item_defs.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine

class SearchTagsList : public engine::Cloneable<SearchTagsList> {
  public:
    engine::Ref<engine::Node> tagSource;
    engine::Ref<engine::Node> tagItemsParent;
    engine::Ref<engine::InputField> searchInputField;
    std::vector<engine::Ref<engine::Node>> tagItems;

    // Shows the list when hidden, hides it when shown.
    void Switch();
    void Clear();
    // Adds one button per tag, after any already there.
    void Fill(const std::vector<TagDef>& tags);
    void Fill(const std::vector<const TagDef*>& tags);

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void AddTag(const TagDef& tag);
    void OnTagPress(const std::string& title);
};
