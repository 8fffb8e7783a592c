#pragma once
// HCThumbnailsList: the designer's palette preview. It builds from the cake
// being edited the very entries the coloring level's number palette will
// show (same groups, same representatives, same order and numbers), lets the
// author touch an entry to select its parts on the cake, and opens the two
// panels that change the palette through the description: the order panel
// and the icon colour panel. It follows the cake only when refreshed. Nothing
// it does goes into the undo history. The designer's UI owns its node; the
// entries are copies of the hidden template of their kind, placed after the
// templates under the templates' parent.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <functional>
#include <vector>

#include "designer/tools/hc_thumbnail_item.h"

class CakeInfo;
class DecorInfo;
class HCThumbnailColorPanel;
class HCThumbnailOrderOverridePanel;

class HCThumbnailsList : public engine::Cloneable<HCThumbnailsList> {
  public:
    static HCThumbnailsList* instance() { return instance_; }

    engine::Ref<engine::Node> content;
    // One hidden template a kind, each carrying the entry component of its kind.
    engine::Ref<engine::Node> sourceDecorItem, sourceBaseItem, sourceToppingItem, sourceRibbonItem, sourcePlateItem,
        sourceBackgroundItem, sourceGarnitureItem, sourceTableItem;
    engine::Ref<engine::Node>& SourceFor(HCThumbnailItem::Kind kind);
    engine::Ref<HCThumbnailColorPanel> colorPanel;
    engine::Ref<HCThumbnailOrderOverridePanel> orderPanel;
    engine::Ref<engine::Node> clearButton;

    const std::vector<engine::Ref<HCThumbnailItem>>& items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

    void Setup(const CakeInfo& cakeInfo);
    void ClearItems();
    void OnCakeChaged();
    void OnRefresButtonClick() { OnCakeChaged(); }
    void OnItemSelect(HCThumbnailItem* item);
    void OnClearSelectionClick();
    void ClearBaseSelection();
    void ResetSelection();

    int IndexOf(const HCThumbnailItem* item) const;
    HCThumbnailItem* GetItemAt(int index) const;
    HCThumbnailItem* GetPrevItem(const HCThumbnailItem* item) const;
    HCThumbnailItem* GetNextItem(const HCThumbnailItem* item) const;
    // Moves an entry by `offset` places (the caller keeps it inside the list) and renumbers.
    void MoveItem(HCThumbnailItem* item, int offset);
    HCDecorThumbnailItem* GetDecorItem(const DecorInfo& decorInfo) const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    HCThumbnailItem* Add(HCThumbnailItem::Kind kind, int count);
    void ResetPanels();
    void Renumber();
    engine::Node& entriesParent() { return content ? *content : node(); }

    std::vector<engine::Ref<HCThumbnailItem>> items_;
    static inline HCThumbnailsList* instance_ = nullptr;
};
