#pragma once
// LastUsedDecorsList: the short row of recently picked decorations in the
// random challenge editor. It watches the editor's item picker, keeps the last
// three distinct decoration variations picked there (oldest first) and lets
// the user pick one of them again; a pick from the row is reported through
// the same kinds of events as a pick from the picker. The row's entries are
// copies of a hidden template, owned by the template's parent.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <vector>

class RandomItem;
class RandomItemsList;

class LastUsedDecorsList : public engine::Cloneable<LastUsedDecorsList> {
  public:
    static constexpr std::size_t kMaxItems = 3;

    engine::Event<RandomItem&> OnDecorSelect;
    engine::Event<RandomItem&> OnToppingSelect;
    engine::Event<RandomItem&> OnRibbonSelect;
    engine::Event<RandomItem&> OnPlateSelect;
    engine::Ref<RandomItem> sourceItem;
    engine::Ref<RandomItemsList> itemsList;
    std::vector<engine::Ref<RandomItem>> items;

    // Hides every entry's selection marker.
    void ClearSelection();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnListItemSelect(RandomItem& item);
    void OnItemSelect(RandomItem& item);
    static void SetMarked(RandomItem& item, bool marked);
};
