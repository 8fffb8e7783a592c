#pragma once
// HCDecorsList: the palette strip of a coloring level, the horizontal row of
// numbered entries (HCListItem). It builds its entries from the level's cake
// in a fixed order of kinds - decorations, garnishes, ribbons, toppings,
// bases, plate, table, background - and numbers them 1, 2, 3, ...; the
// number painted on a part of the cake is its entry's position plus one. It
// reports a pick through one typed event per kind, counts down as parts are
// colored, moves the selection on when an entry empties (when the player's
// preference asks for it), keeps its width fitted to its entries and reports
// the level finished when nothing is left (IsEmpty).
//
// It knows the cake description only, never the live cake: the level
// controller listens to its events and lowers its counts. The scene's UI
// holder owns its node; the entries are children of `content`.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <functional>
#include <string_view>
#include <memory>
#include <vector>

#include "coloring/palette/hc_list_item.h"

namespace engine {
class Node;
class RectTransform;
class ScrollRect;
}  // namespace engine

class HCDecorsList : public engine::Cloneable<HCDecorsList> {
  public:
    // Makes one entry of a kind under `parent`, from the kind's template.
    using EntryMaker = std::function<HCListItem&(HCListItem::Kind kind, engine::Node& parent)>;

    // Extra width of the selected entry over a resting one.
    static constexpr float kSelectedExtra = HCListItem::kSelectedWidth - HCListItem::kWidth;

    // Scene settings.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Node> content;
    // Drawn behind the entries; it follows the first, last and selected entry.
    engine::Ref<engine::RectTransform> backImage;
    EntryMaker makeEntry;
    bool addOtherCakeElements = true;
    bool showColorNumbers = true;
    // Read when an entry empties; the player's preference in the game.
    std::function<bool()> autoSelectNext = [] { return true; };

    engine::Event<std::shared_ptr<const DecorDef>, std::shared_ptr<DecorInfo>, bool> OnDecorSelect;
    engine::Event<std::shared_ptr<const BaseDef>, std::shared_ptr<LayerInfo>, bool> OnBaseSelect;
    engine::Event<std::shared_ptr<const ToppingDef>, std::shared_ptr<LayerInfo>, bool> OnToppingSelect;
    engine::Event<std::shared_ptr<const RibbonDef>, std::shared_ptr<LayerInfo>, bool> OnRibbonSelect;
    engine::Event<std::shared_ptr<const PlateDef>, bool> OnPlateSelect;
    engine::Event<std::shared_ptr<const TableDef>, bool> OnTableSelect;
    engine::Event<std::shared_ptr<const BackgroundDef>, bool> OnBackgroundSelect;
    engine::Event<std::shared_ptr<const GarnitureDef>, std::shared_ptr<GarnitureInfo>, bool> OnGarnitureSelect;
    engine::Event<> OnClearSelection;
    engine::Event<> OnZeroCount;
    // An entry's thumbnail failed to load.
    BundleErrorEvent OnLoadingError;

    const std::vector<engine::Ref<HCListItem>>& items() const { return items_; }
    HCListItem* item(int index) const;

    void Setup(const CakeInfo& cakeInfo);
    void Clear();

    void OnItemSelect(HCListItem* item) { OnItemSelect(item, false); }
    void OnItemSelect(HCListItem* item, bool automatically);
    void SelectItem(int index);
    void SelectFirstItem(bool automatically);
    void ClearSelection();
    int SelectedIndex() const;
    HCListItem* SelectedItem() const;
    HCListItem* GetFirstItem() const;
    int IndexOfFirstItem() const;

    void DecreaseCountInternal(int index, bool initial);
    void DecreaseDecorCount(const DecorInfo& info, bool initial);
    void DecreaseGarnitureCount(const GarnitureInfo& info, bool initial);
    void DecreaseBaseCount(const LayerInfo& info, bool initial);
    void DecreaseToppingCount(const LayerInfo& info, bool initial);
    void DecreaseRibbonCount(const LayerInfo& info, bool initial);
    void DecreasePlateCount(int plateId, bool initial);
    void DecreaseTableCount(int tableId, bool initial);
    void DecreaseBackgroundCount(bool initial);
    void DecreaseToZeroAll(bool initial);
    bool IsEmpty() const { return Count() == 0; }
    int Count() const;
    // Pieces left over every entry.
    int RemainingPieces() const;

    int IndexOfDecor(const DecorInfo& d) const;
    int IndexOfGarniture(const GarnitureInfo& g) const;
    int IndexOfBase(const LayerInfo& l) const;
    int IndexOfTopping(const LayerInfo& l) const;
    int IndexOfRibbon(const LayerInfo& l) const;
    int IndexOfTopping(int toppingId) const;
    int IndexOfRibbon(int ribbonId) const;
    int IndexOfPlate(int plateId) const;
    int IndexOfTable(int tableId) const;
    int IndexOfBackground() const;
    HCDecorItem* GetDecorItem(int decorId) const;
    // The entry of a description; a null description or no entry is a broken invariant and throws.
    HCDecorItem& FindDecorFromInfo(const DecorInfo* info, int lineNumber, std::string_view caller) const;
    HCGarnitureItem& FindGarnitureFromInfo(const GarnitureInfo* info, int lineNumber, std::string_view caller) const;
    HCBaseItem& FindBaseFromLayerInfo(const LayerInfo* info, int lineNumber, std::string_view caller) const;

    bool IsAllIconsLoaded() const;
    void ReloadIcons();

    float CalculateContentWidth() const;
    void AdjustWidth(bool initial);
    void ScrollToSelection();
    void AdjsutBackImage(bool initial);

    void Start() override;
    void OnDestroy() override;

  private:
    void OnScrollValueChanged(glm::vec2 normalized);
    int IndexWhere(const std::function<bool(const HCListItem&)>& test) const;
    HCListItem& Add(HCListItem::Kind kind, int count);
    void OnItemZeroCount(HCListItem* item);
    void OnItemLoadingError(HCListItem* item, BundleErrorKind kind);
    engine::Routine LoadIconsAtEndOfFrame();
    void RaiseSelection(HCListItem& item, bool automatically);
    float ParentWidth() const;
    engine::Routine InitialWidth();

    std::vector<engine::Ref<HCListItem>> items_;
    engine::Tween widthTween_;
    engine::Tween backTween_;
    engine::Tween scrollTween_;
};
