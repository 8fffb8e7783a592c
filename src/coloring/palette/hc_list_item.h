#pragma once
// HCListItem: one numbered entry of the palette strip - one catalogue item in
// one combination of color overrides, which may occur on several parts of the
// cake. It shows the item's thumbnail tinted with its color, the number, and
// how much of its count is colored; it grows and lifts while selected,
// collapses out of the strip when its count reaches zero (keeping its place
// in the strip's list, so numbers never move), pulses on a fill and can be
// locked against taps. It knows nothing of the cake in the scene: the strip
// (HCDecorsList) builds, numbers and wires the entries, the level controller
// lowers their counts. The kinds below only tell where the thumbnail comes
// from and which color tints it. Each lives on its own node under the strip.
//
// HCCountIndicator is the progress bar inside an entry.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <memory>
#include <string>
#include <vector>

#include "bundles/asset_bundle_entity.h"

class BaseDef;
class BackgroundDef;
class CakeInfo;
class DecorDef;
class DecorInfo;
class GarnitureDef;
class GarnitureInfo;
class LayerInfo;
class PlateDef;
class RibbonDef;
class TableDef;
class ToppingDef;
class ColorOverrideData;
enum class ThumbnailSize;
namespace engine {
class CanvasGroup;
class LayoutElement;
class Node;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

class HCCountIndicator : public engine::Cloneable<HCCountIndicator> {
  public:
    engine::Ref<engine::UiImage> fill;
    engine::Ref<engine::CanvasGroup> flash;

    float value() const { return value_; }
    // Clamped to 0..1; the fill shows it.
    void SetValue(float v);
    // A short flash of the overlay.
    void Blink();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    float value_ = 0.f;
    engine::Tween blinkTween_;
};

class HCListItem : public engine::Component {
  public:
    enum class Kind { Decor, Garniture, Ribbon, Topping, Base, Plate, Table, Background };

    // Widths in canvas units: the resting entry, and the selected one.
    static constexpr float kWidth = 230.f;
    static constexpr float kSelectedWidth = 290.f;
    static constexpr float kSelectedScale = 1.25f;
    static constexpr float kSelectedLift = 66.f;
    static constexpr float kResizeSeconds = 0.3f;
    static constexpr float kCollapseFadeSeconds = 0.5f;

    virtual Kind kind() const = 0;
    // Adds the entry component of `kind` to `node`.
    static HCListItem& AddTo(Kind kind, engine::Node& node);

    // Scene references, set by the entry's template.
    engine::Ref<engine::LayoutElement> layout;
    engine::Ref<engine::CanvasGroup> content;
    // The content's rectangle: scaled and lifted while selected.
    engine::Ref<engine::RectTransform> body;
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::CanvasGroup> point;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<HCCountIndicator> countIndicator;
    engine::Ref<engine::Node> colorNumber;
    engine::Ref<engine::Text> numberLabel;
    engine::Ref<engine::UiImage> clickArea;

    engine::Event<HCListItem*> OnSelect;
    engine::Event<HCListItem*> OnZeroCount;
    engine::Event<HCListItem*, BundleErrorKind> OnLoadingError;

    int number() const { return number_; }
    void SetNumber(int value);
    int count() const { return count_; }
    // The count property: a new largest count becomes the base of the progress shown.
    void SetCount(int value);
    int maxCount() const { return maxCount_; }
    bool isSelected() const { return isSelected_; }
    bool isLocked() const { return isLocked_; }
    bool isIconLoaded() const { return isIconLoaded_; }
    // False for an entry whose item the catalogue does not know: there is no thumbnail to wait for.
    bool hasIcon() const { return !GetIconName().empty(); }
    void Lock() { isLocked_ = true; }
    void Unlock() { isLocked_ = false; }
    void SetLocked(bool value) { isLocked_ = value; }

    // Lowers the count, never below zero. `initial` (restoring saved progress): instant, and
    // reaching zero raises nothing.
    void DecreaseCount(bool initial, int amount);
    // An emptied entry ignores this and keeps its flag.
    void SetSelected(bool selected);
    // The entry's button: asks the strip to select this entry when it is free and has parts left.
    void OnButtonClick();
    void Tap() { OnButtonClick(); }
    // The short pulse that answers a fill.
    void PlayTouchEffect();

    // The thumbnail, from the item's thumbnail bundle.
    virtual void LoadIcon();
    void StartIconDownload(const std::string& url, std::uint32_t checksum);
    void UpdateIconSize();
    void UpdateIconColorFromOverridenColor(const std::string& thumbnailColorString,
                                           const std::vector<ColorOverrideData>* colorList);
    const Tortavia::Bundles::AssetBundleEntityPtr& iconBundleEntity() const { return iconBundleEntity_; }

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    virtual ThumbnailSize GetIconSize() const;
    virtual void UpdateIconColor() {}
    virtual std::string GetIconUrl() const { return {}; }
    virtual std::string GetIconName() const { return {}; }
    virtual void OnIconBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    virtual void OnIconBundleFailed(const Tortavia::Bundles::AssetBundleEntityPtr& entity);

  private:
    void ApplyIcon(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void DropIconBundle();
    void KillLookTweens();
    void SetContentY(float y);
    float ContentY() const;

    int number_ = 0;
    int count_ = -1;
    int maxCount_ = -1;
    bool isSelected_ = false;
    bool isLocked_ = false;
    bool isIconLoaded_ = false;
    float restY_ = 0.f;
    Tortavia::Bundles::AssetBundleEntityPtr iconBundleEntity_;
    engine::Tween countTween_;
    engine::Tween widthTween_, scaleTween_, yTween_, headerTween_, pointTween_;
};

// What every kind does the same way: its catalogue definition names the thumbnail (bundle, asset
// and size), its description's thumbnail color or color overrides tint it, and both are let go
// when the entry is destroyed. Which members those are, each kind tells in hc_list_item.cpp.
template <class Self, class Base, HCListItem::Kind K>
class HCKindItem : public engine::Cloneable<Self, Base> {
  public:
    HCListItem::Kind kind() const override { return K; }
    void OnDestroy() override;

  protected:
    ThumbnailSize GetIconSize() const override;
    std::string GetIconUrl() const override;
    std::string GetIconName() const override;
    void UpdateIconColor() override;
};

class HCDecorItem : public HCKindItem<HCDecorItem, HCListItem, HCListItem::Kind::Decor> {
  public:
    std::shared_ptr<const DecorDef> decorDef;
    std::shared_ptr<DecorInfo> decorInfo;
};
class HCGarnitureItem : public HCKindItem<HCGarnitureItem, HCListItem, HCListItem::Kind::Garniture> {
  public:
    std::shared_ptr<const GarnitureDef> garnitureDef;
    std::shared_ptr<GarnitureInfo> garnitureInfo;
};
// The tier entries share their representative tier.
class HCLayerElementItem : public HCListItem {
  public:
    std::shared_ptr<LayerInfo> layerInfo;
};

class HCBaseItem : public HCKindItem<HCBaseItem, HCLayerElementItem, HCListItem::Kind::Base> {
  public:
    std::shared_ptr<const BaseDef> baseDef;
};
class HCToppingItem : public HCKindItem<HCToppingItem, HCLayerElementItem, HCListItem::Kind::Topping> {
  public:
    std::shared_ptr<const ToppingDef> toppingDef;
};
class HCRibbonItem : public HCKindItem<HCRibbonItem, HCLayerElementItem, HCListItem::Kind::Ribbon> {
  public:
    std::shared_ptr<const RibbonDef> ribbonDef;
};
// Plate, table and background entries keep the cake itself as their description.
class HCEnvironmentItem : public HCListItem {
  public:
    std::shared_ptr<CakeInfo> cakeInfo;
};

class HCPlateItem : public HCKindItem<HCPlateItem, HCEnvironmentItem, HCListItem::Kind::Plate> {
  public:
    std::shared_ptr<const PlateDef> plateDef;
    int plateId = 0;  // the catalogue id, also while the catalogue is not at hand
};
class HCTableItem : public HCKindItem<HCTableItem, HCEnvironmentItem, HCListItem::Kind::Table> {
  public:
    std::shared_ptr<const TableDef> tableDef;
    int tableId = 0;
};
class HCBackgroundItem : public HCKindItem<HCBackgroundItem, HCEnvironmentItem, HCListItem::Kind::Background> {
  public:
    std::shared_ptr<const BackgroundDef> backgroundDef;
};
