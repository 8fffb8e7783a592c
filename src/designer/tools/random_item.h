#pragma once
// RandomItem: one cell of the random challenge's item picker (and of the
// recently used row): an item's thumbnail, fetched from the content server,
// and, for an item of a colour set, a colours button. The cell shows and
// places `set`: the item's own definition or the colour variant chosen last.
//
// RandomColorItem: one cell of the colour-variant pop-up.
//
// Both drop a pending thumbnail download when they are destroyed.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>
#include <optional>

#include "bundles/asset_bundle_manager.h"
#include "cake/item_defs.h"
#include "designer/tools/challenge_item_info.h"

namespace engine {
class UiImage;
class Button;
class Node;
}  // namespace engine

// A thumbnail on its way to an image; cancels its callbacks when dropped.
class ThumbnailLoader {
  public:
    ~ThumbnailLoader() { Drop(); }
    // Fetches the thumbnail of `def` for `image`; a definition without a thumbnail bundle shows none.
    template <class Def>
    void Load(const Def& def, engine::UiImage& image, const engine::Object* owner);
    void Drop();
    bool pending() const { return entity_ != nullptr; }
    // The download under way, or null.
    const Tortavia::Bundles::AssetBundleEntityPtr& entity() const { return entity_; }

  private:
    void Start(const std::string& url, const std::string& name, engine::UiImage& image, const engine::Object* owner);
    Tortavia::Bundles::AssetBundleEntityPtr entity_;
    Tortavia::Bundles::BundleEntityExtensions::Subscriptions subscriptions_;
};

// A cell's own download: a copied cell starts without one.
struct ThumbnailSlot {
    std::shared_ptr<ThumbnailLoader> loader;
    ThumbnailSlot() = default;
    ThumbnailSlot(const ThumbnailSlot&) {}
    ThumbnailSlot& operator=(const ThumbnailSlot&) {
        loader.reset();
        return *this;
    }
    ThumbnailLoader& get() {
        if (!loader) loader = std::make_shared<ThumbnailLoader>();
        return *loader;
    }
};

class RandomItem : public engine::Cloneable<RandomItem> {
  public:
    engine::Event<RandomItem&> OnSelect;
    engine::Event<RandomItem&> OnColorsSelect;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Node> colorsButton;
    engine::Ref<engine::Node> selection;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> colorsButtonButton;
    ChallengeItemInfo info;
    std::optional<DefSet> set;

    ChallengeItemInfo::Kind kind() const { return info.kind(); }

    void SetInfo(const ChallengeItemInfo& item);
    void SetInfo(const ChallengeItemInfo& item, std::shared_ptr<const DecorDef> decorDef);
    void SetColor(const DefSet& variant);
    void Refresh();

    void OnButtonClick() { OnSelect.Invoke(*this); }
    void OnColorsButtonClick() { OnColorsSelect.Invoke(*this); }

    // The thumbnail download under way, or null.
    Tortavia::Bundles::AssetBundleEntityPtr iconBundleEntity() const {
        return thumbnail_.loader ? thumbnail_.loader->entity() : nullptr;
    }

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    ThumbnailSlot thumbnail_;
};

class RandomColorItem : public engine::Cloneable<RandomColorItem> {
  public:
    engine::Event<RandomColorItem&> OnSelect;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Button> button;
    std::shared_ptr<const DecorDef> decorDef;
    std::shared_ptr<const ToppingDef> toppingDef;
    std::shared_ptr<const RibbonDef> ribbonDef;
    std::shared_ptr<const PlateDef> plateDef;

    // The variant this cell offers.
    std::optional<DefSet> defSet() const;
    void LoadThumbnail();
    Tortavia::Bundles::AssetBundleEntityPtr iconBundleEntity() const {
        return thumbnail_.loader ? thumbnail_.loader->entity() : nullptr;
    }

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    ThumbnailSlot thumbnail_;
};
