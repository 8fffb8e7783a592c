#pragma once
// HCThumbnailItem: one entry of the designer's palette preview - the same
// entry the coloring level's number palette will show for these parts, with
// the item's thumbnail tinted as the level will tint it, its number and how
// many parts it covers. The kinds below add the catalogue definition and the
// description that represents the entry, and know where the entry's tint text
// lives in the cake description. The preview list (HCThumbnailsList) makes,
// numbers and owns the entries; each lives on its own node under the list.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/math.h>
#include <engine/core/object.h>

#include <memory>
#include <string>
#include <vector>

#include "cake/item_defs.h"

namespace engine {
class Node;
class Text;
class UiImage;
}  // namespace engine
namespace Tortavia::Bundles {
class AssetBundleEntity;
}
class BaseDef;
class BackgroundDef;
class CakeInfo;
class ColorOverrideData;
class DecorDef;
class DecorInfo;
class GarnitureDef;
class GarnitureInfo;
class LayerInfo;
class PlateDef;
class RibbonDef;
class TableDef;
class ToppingDef;

class HCThumbnailItem : public engine::Component {
  public:
    enum class Kind { Decor, Garniture, Ribbon, Topping, Base, Plate, Table, Background };
    virtual Kind kind() const = 0;
    // Adds the entry component of `kind` to `node`.
    static HCThumbnailItem& AddTo(Kind kind, engine::Node& node);

    engine::Event<HCThumbnailItem*> OnSelect;

    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> numberLabel;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Node> selection;
    std::shared_ptr<Tortavia::Bundles::AssetBundleEntity> iconBundleEntity;

    int count() const { return count_; }
    void SetCount(int value);
    int number() const { return number_; }
    void SetNumber(int value);

    virtual std::string GetIconUrl() const { return {}; }
    virtual std::string GetIconName() const { return {}; }
    virtual ThumbnailSize GetIconSize() const { return ThumbnailSize::Max; }
    virtual void UpdateIconColor() {}
    // Stores the entry's tint text ("#RRGGBB", or empty for none) in the cake description.
    virtual void SetThumbnailColorValue(const std::string& /*colorValue*/) {}

    void OnButtonClick();

    // Wires the entry's own button: a copy of a template starts without subscribers.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The tint the level gives an icon: the entry's own text when it parses and is
    // not white, else the last non-white override; `current` when nothing decides.
    static engine::Color IconTint(const std::string& thumbnailColor, const std::vector<ColorOverrideData>* overrides,
                                  engine::Color current);
    // Icon scale of a size class.
    static float IconScale(ThumbnailSize size);

  protected:
    void TintIcon(const std::string& thumbnailColor, const std::vector<ColorOverrideData>* overrides);
    void DropIconLoad();

  private:
    void OnIconBundleLoaded(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& bundle);
    void OnIconBundleFailed(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& bundle);
    int count_ = 0;
    int number_ = 0;
};

// An entry of a definition type and a description type; the cake-wide kinds hold the cake.
template <class Def, class Info, HCThumbnailItem::Kind K>
class HCThumbnailItemOf : public HCThumbnailItem {
  public:
    std::shared_ptr<const Def> def;
    std::shared_ptr<Info> info;
    Kind kind() const override { return K; }
    std::string GetIconName() const override { return def ? def->name : std::string(); }
    ThumbnailSize GetIconSize() const override { return def ? def->thumbnailSize : ThumbnailSize::Max; }
    std::string GetIconUrl() const override;
    void OnDestroy() override {
        HCThumbnailItem::OnDestroy();
        def.reset();
        info.reset();
    }
};

class HCDecorThumbnailItem
    : public engine::Cloneable<HCDecorThumbnailItem,
                               HCThumbnailItemOf<DecorDef, DecorInfo, HCThumbnailItem::Kind::Decor>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCGarnitureThumbnailItem
    : public engine::Cloneable<HCGarnitureThumbnailItem,
                               HCThumbnailItemOf<GarnitureDef, GarnitureInfo, HCThumbnailItem::Kind::Garniture>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCRibbonThumbnailItem
    : public engine::Cloneable<HCRibbonThumbnailItem,
                               HCThumbnailItemOf<RibbonDef, LayerInfo, HCThumbnailItem::Kind::Ribbon>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCToppingThumbnailItem
    : public engine::Cloneable<HCToppingThumbnailItem,
                               HCThumbnailItemOf<ToppingDef, LayerInfo, HCThumbnailItem::Kind::Topping>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCBaseThumbnailItem
    : public engine::Cloneable<HCBaseThumbnailItem,
                               HCThumbnailItemOf<BaseDef, LayerInfo, HCThumbnailItem::Kind::Base>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCPlateThumbnailItem
    : public engine::Cloneable<HCPlateThumbnailItem,
                               HCThumbnailItemOf<PlateDef, CakeInfo, HCThumbnailItem::Kind::Plate>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCTableThumbnailItem
    : public engine::Cloneable<HCTableThumbnailItem,
                               HCThumbnailItemOf<TableDef, CakeInfo, HCThumbnailItem::Kind::Table>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
class HCBackgroundThumbnailItem
    : public engine::Cloneable<HCBackgroundThumbnailItem,
                               HCThumbnailItemOf<BackgroundDef, CakeInfo, HCThumbnailItem::Kind::Background>> {
  public:
    void UpdateIconColor() override;
    void SetThumbnailColorValue(const std::string& colorValue) override;
};
