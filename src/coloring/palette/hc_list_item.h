#pragma once
// HCListItem: one numbered entry of the palette strip - one catalogue item in
// one combination of color overrides, which may occur on several parts of the
// cake. It keeps the count of parts still to color, shows its number, grows
// while selected and collapses when its count reaches zero. It knows nothing
// of the cake in the scene: the strip (HCDecorsList) builds, numbers and
// wires the entries, the level controller lowers their counts. The kinds
// below only add the definition and description that the strip's lookups
// and selection events carry. Each lives on its own node under the strip.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <memory>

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
namespace engine {
class LayoutElement;
class Text;
class RectTransform;
}  // namespace engine

class HCListItem : public engine::Component {
  public:
    enum class Kind { Decor, Garniture, Ribbon, Topping, Base, Plate, Table, Background };

    // Widths in canvas units: the resting entry, and the selected one.
    static constexpr float kWidth = 230.f;
    static constexpr float kSelectedWidth = 290.f;
    static constexpr float kResizeSeconds = 0.3f;

    virtual Kind kind() const = 0;

    // Scene references, set by the entry's template.
    engine::Ref<engine::LayoutElement> layout;
    engine::Ref<engine::Text> numberLabel;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::RectTransform> body;

    engine::Event<HCListItem*> OnSelect;
    engine::Event<HCListItem*> OnZeroCount;

    int number() const { return number_; }
    void SetNumber(int value);
    int count() const { return count_; }
    // Sets the count as the strip builds or extends the entry; nothing is raised.
    void SetCount(int value);
    bool isSelected() const { return isSelected_; }
    bool isLocked() const { return isLocked_; }
    void SetLocked(bool value) { isLocked_ = value; }

    // Lowers the count, never below zero. `initial` (restoring saved progress): instant, and
    // reaching zero raises nothing.
    void DecreaseCount(bool initial, int amount);
    // An emptied entry ignores this: it stays collapsed and unselected.
    void SetSelected(bool selected);
    // A tap: asks the strip to select this entry when it is free and has parts left.
    void Tap();
    // The short pulse that answers a fill.
    void PlayTouchEffect();

    void Start() override;

  private:
    void RefreshLabels();
    void ResizeTo(float width, bool instant);
    float TargetWidth() const;

    int number_ = 0;
    int count_ = 0;
    bool isSelected_ = false;
    bool isLocked_ = false;
    engine::Tween resize_;
    engine::Tween pulse_;
};

class HCDecorItem : public engine::Cloneable<HCDecorItem, HCListItem> {
  public:
    Kind kind() const override { return Kind::Decor; }
    std::shared_ptr<const DecorDef> decorDef;
    std::shared_ptr<DecorInfo> decorInfo;
};

class HCGarnitureItem : public engine::Cloneable<HCGarnitureItem, HCListItem> {
  public:
    Kind kind() const override { return Kind::Garniture; }
    std::shared_ptr<const GarnitureDef> garnitureDef;
    std::shared_ptr<GarnitureInfo> garnitureInfo;
};

// The tier entries share their representative tier.
class HCLayerElementItem : public HCListItem {
  public:
    std::shared_ptr<LayerInfo> layerInfo;
};

class HCBaseItem : public engine::Cloneable<HCBaseItem, HCLayerElementItem> {
  public:
    Kind kind() const override { return Kind::Base; }
    std::shared_ptr<const BaseDef> baseDef;
};

class HCToppingItem : public engine::Cloneable<HCToppingItem, HCLayerElementItem> {
  public:
    Kind kind() const override { return Kind::Topping; }
    std::shared_ptr<const ToppingDef> toppingDef;
};

class HCRibbonItem : public engine::Cloneable<HCRibbonItem, HCLayerElementItem> {
  public:
    Kind kind() const override { return Kind::Ribbon; }
    std::shared_ptr<const RibbonDef> ribbonDef;
};

// Plate, table and background entries keep the cake itself as their description.
class HCEnvironmentItem : public HCListItem {
  public:
    std::shared_ptr<CakeInfo> cakeInfo;
};

class HCPlateItem : public engine::Cloneable<HCPlateItem, HCEnvironmentItem> {
  public:
    Kind kind() const override { return Kind::Plate; }
    std::shared_ptr<const PlateDef> plateDef;
    int plateId = 0;  // the catalogue id, also while the catalogue is not at hand
};

class HCTableItem : public engine::Cloneable<HCTableItem, HCEnvironmentItem> {
  public:
    Kind kind() const override { return Kind::Table; }
    std::shared_ptr<const TableDef> tableDef;
    int tableId = 0;
};

class HCBackgroundItem : public engine::Cloneable<HCBackgroundItem, HCEnvironmentItem> {
  public:
    Kind kind() const override { return Kind::Background; }
    std::shared_ptr<const BackgroundDef> backgroundDef;
};
