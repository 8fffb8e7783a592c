#pragma once
// LastUsedDecorsList: the short row of the decorations picked last in the
// random challenge's item grid - at most three distinct variants, oldest
// first - each to be picked again with one tap. A pick from the row is
// reported through the same four events as a pick from the grid. The row's
// node owns its entries; the entries are copies of a hidden template.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <vector>

namespace engine {
class Node;
}
class RandomItem;
class RandomItemsList;

class LastUsedDecorsList : public engine::Cloneable<LastUsedDecorsList> {
  public:
    static constexpr std::size_t kMaxItems = 3;

    engine::Event<RandomItem&> OnDecorSelect;
    engine::Event<RandomItem&> OnToppingSelect;
    engine::Event<RandomItem&> OnRibbonSelect;
    engine::Event<RandomItem&> OnPlateSelect;
    engine::Ref<engine::Node> sourceItem;
    engine::Ref<RandomItemsList> itemsList;
    std::vector<engine::Ref<RandomItem>> items;

    // Hides every entry's marker.
    void ClearSelection();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnListPick(RandomItem& item);
    void OnItemSelect(RandomItem& item);
    void Mark(RandomItem& item);
};
