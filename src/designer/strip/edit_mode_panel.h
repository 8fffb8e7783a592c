#pragma once
// EditModePanel: a horizontal, scrolling strip of picture buttons from which
// the designer picks folders, items and variations; EditModePanelItem: one
// of its buttons. An item whose option heads a set can unfold its own small
// strip of variations inside the strip: it widens, its picture fades out and
// the variations slide apart; choosing one folds it again with that
// variation's picture. Pictures load lazily, each item a little later than
// the one before. The strip keeps the chosen item in view while items widen
// and shrink.
//
// The scene places the strip with a hidden item template beside the items;
// items are copies of it and are destroyed when the strip is cleared. Each
// item owns the option it shows.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>
#include <engine/core/tween.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/strip/edit_mode_option.h"

class InventoryItemInfo;
namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class Node;
class RectTransform;
class ScrollRect;
class Texture;
class UiImage;
}  // namespace engine

class EditModePanel;

class EditModePanelItem : public engine::Cloneable<EditModePanelItem> {
  public:
    static constexpr float kRollSeconds = 0.3f;
    // Gap between unfolded variations and at the item's ends.
    static constexpr float kSubitemGap = 10.f;

    engine::Event<EditModePanelItem*> OnSelect;
    engine::Event<EditModePanelItem*, EditModePanelItem*> OnSubitemSelect;
    engine::Event<EditModePanelItem*, engine::Tween> OnExpand;

    engine::Ref<engine::Node> imageMask;
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::Node> frame;
    engine::Ref<engine::Node> selection;
    engine::Ref<engine::Node> indicator;
    int regularWidth = 188;
    int selectedWidth = 250;
    float regularImageScale = 0.9f;
    float selectedImageScale = 1.3f;
    engine::Ref<engine::CanvasGroup> itemGroup;
    engine::Ref<engine::CanvasGroup> subitemsGroup;
    engine::Ref<engine::GridLayoutGroup> subitemsLayout;
    engine::Ref<EditModePanel> subitemsPanel;
    EditModeOptionPtr option;
    bool setupSubItems = false;
    bool preloadPreview = true;
    float loadDelay = 0.f;
    bool hasSubitems = false;
    engine::Tween widthTween, itemGroupTween, subitemsXTween, subitemsGroupTween, subitemsLayoutTween;
    engine::Tween delayTween;
    float delayFactor = 0.f;
    int selectedSubitemIndex = 0;
    bool previewLoaded = false;
    bool isExpanded = false;

    // The handler of the item's button.
    void Select();
    void SetSelected(bool selected);
    // Shows `inventoryItem`'s variation once the pictures are there.
    void SetSelectedSubItem(const InventoryItemInfo* inventoryItem);
    // At the end of the frame: selects the item, which unfolds it.
    void UnfoldSubItems();
    EditModePanelItem* GetSelectedSubItem() const;
    bool IsSelcted() const;
    bool HasSubItems() const;
    float Width() const;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void LoadPreview();
    void OnPreviewLoaded(std::shared_ptr<engine::Texture> texture);
    void RollSelected(bool selected, bool expanded);
    void SetWidth(float width);
    void SetSubitemsSpacing(float spacing);
    void PlaceItemGroupAtSelectedSubitem();
    void SetSubitemImagesEnabled(bool enabled);
    void LoadSubitemPreviews();
    void OnSubitemChosen(const EditModeOptionPtr& chosen);
    void TakeSubitemSprite(EditModePanelItem& subitem);
    engine::Routine SetSelectedSubItemRoutine(const InventoryItemInfo* inventoryItem);
    engine::Routine UnfoldRoutine();
    engine::RectTransform* Rect() const;
    engine::Subscription previewSubscription_{};
    engine::Subscription subOptionSubscription_{};
};

class EditModePanel : public engine::Cloneable<EditModePanel> {
  public:
    static constexpr float kLoadStep = 0.05f;
    static constexpr float kItemMargin = 15.f;
    static constexpr float kSubitemMargin = 25.f;

    engine::Event<EditModeOptionPtr> OnOptionSelect;
    engine::Event<EditModeOptionPtr> OnSuboptionSelect;

    engine::Ref<engine::Node> itemSource;
    engine::Ref<engine::Node> container;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<EditModePanelItem>> items;
    // Optional: the strip's card, drawn only while the strip lists something, so that a strip
    // left empty (a base without variations, the tables of a background without one) stands
    // as no blank box over the cake.
    engine::Ref<engine::UiImage> background;

    using Items = std::vector<std::shared_ptr<InventoryItemInfo>>;
    void Setup(const Items& itemInfos, const std::string& type, bool setupSubItems = false);
    void SetupLocal(const Items& itemInfos, const std::string& path, bool setupSubItems = false);
    void Setup(const std::vector<std::string>& optionNames, const std::string& path, const std::string& suffix = "");
    // The variations of `option`, as an item fills its own strip.
    void Setup(EditModeOption& option, float startDelay = 0.f);
    void InsertEmptyOption(int index = 0);
    void InsertSpecialOption(const std::string& name, const std::string& path, bool last);
    void InsertSpecialOption(const std::string& name, const std::string& path, int index);
    void Clear();

    EditModePanelItem* GetItem(const EditModeOption* option) const;
    EditModePanelItem* GetItem(const std::string& optionName) const;
    EditModePanelItem* GetItem(const InventoryItemInfo* itemInfo) const;
    void UpdateSelection(const std::string& optionName);
    void UpdateSelection(const InventoryItemInfo* itemInfo);
    void UpdateSelection(const EditModeOption* option);
    void UpdateSelection(int index);
    void FocusScrollOnItem(EditModePanelItem* item);
    void SetActive(bool active);

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    friend class EditModePanelItem;
    EditModePanelItem* AddItem(EditModeOptionPtr option, bool setupSubItems, float delay = 0.f);
    void DrawBackgroundWhenFilled();
    void OnItemSelect(EditModePanelItem* item);
    void OnSubitemSelect(EditModePanelItem* item, EditModePanelItem* subitem);
    void OnItemExpand(EditModePanelItem* item, engine::Tween tween);
    void KeepSubitemInView(EditModePanelItem* item);
    engine::Routine AdjustScrollRoutine(engine::Ref<EditModePanelItem> item, float adjustTime = 0.3f, bool preferLeft = false);
    void AdjustScrollForItem(EditModePanelItem* item, bool preferLeft);
    void StartAdjustScroll(EditModePanelItem* item, float adjustTime, bool preferLeft);
};
