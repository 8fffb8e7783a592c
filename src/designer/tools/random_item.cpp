/*
 * Fetches item thumbnails from asset bundles and keeps the picker's cells in step with the item or
 * colour variant they show. A cell receives its definition, asks its own ThumbnailLoader for the
 * picture, and the loader sets the sprite once the bundle arrives. Each loader follows one
 * download at a time: a new request drops the one before, and destroying the cell drops the last.
 * Clicks travel the other way, from a cell's buttons through its events to whoever listens.
 */
#include "designer/tools/random_item.h"

#include <engine/assets/bundle.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/render/texture.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>

#include "cake/datas.h"
#include "cake/def_extensions.h"

template <class Def>
void ThumbnailLoader::Load(const Def& def, engine::UiImage& image, const engine::Object* owner) {
    // The name with "_th" added serves twice, as the key of the bundle's entry and as the
    // texture's name inside the bundle: "rose" looks for "rose_th" in both.
    Start(DefExtensions::MakeThumbnailBundleUrl(def), def.name + "_th", image, owner);
}
// The template's body is visible only in this source file, so each definition type that other
// files load needs its instantiation here, or linking fails.
template void ThumbnailLoader::Load(const DecorDef&, engine::UiImage&, const engine::Object*);
template void ThumbnailLoader::Load(const ToppingDef&, engine::UiImage&, const engine::Object*);
template void ThumbnailLoader::Load(const RibbonDef&, engine::UiImage&, const engine::Object*);
template void ThumbnailLoader::Load(const PlateDef&, engine::UiImage&, const engine::Object*);

void ThumbnailLoader::Start(const std::string& url, const std::string& name, engine::UiImage& image,
                            const engine::Object* owner) {
    using namespace Tortavia::Bundles;
    // Withdraws the previous request first; otherwise its picture could arrive late and replace
    // the newer one.
    Drop();
    const auto found = Datas::thumbnailBundles.find(name);
    // A thumbnail without an entry in the table is still requested, with version 0.
    const std::uint32_t version = found != Datas::thumbnailBundles.end() ? found->second.androidChecksum : 0;
    auto entity = AssetBundleManager::GetBundle(url, version);
    if (!entity) return;
    // Has to be set before Download: a callback that runs inside that call clears it, and setting
    // it afterwards would leave a finished download marked as pending.
    entity_ = entity;
    engine::Ref<engine::UiImage> target(&image);
    // A cached bundle answers inside Download: the entity is cleared by then.
    subscriptions_ = BundleEntityExtensions::Download(
        entity,
        [this, target, name](const AssetBundleEntityPtr& loaded) {
            // Cleared before any of the early returns, so pending() turns false even when the
            // texture cannot be used.
            entity_.reset();
            if (!target || !loaded->assetBundle()) return;
            std::string error;
            auto texture = loaded->assetBundle()->LoadTexture(name, &error);
            if (!texture) {
                engine::Log::Warning("Thumbnail {} cannot be read: {}", name, error);
                return;
            }
            target->SetSprite(engine::Sprite::Create(texture));
        },
        [this, name](const AssetBundleEntityPtr&) {
            entity_.reset();
            engine::Log::Warning("Thumbnail {} could not be fetched", name);
        },
        AssetBundleManager::UnloadOptions::AutoUnload, AssetBundleManager::LoadPriority::Normal, owner);
}

void ThumbnailLoader::Drop() {
    if (!entity_) return;
    // Removing the subscriptions needs the entity, so it comes before the reset. The callbacks
    // capture `this`, and the destructor relies on this call to detach them.
    subscriptions_.Remove(*entity_);
    entity_.reset();
}

void RandomItem::Awake() {
    if (button) button->OnClick.Add([this] { OnButtonClick(); }, this);
    if (colorsButtonButton) colorsButtonButton->OnClick.Add([this] { OnColorsButtonClick(); }, this);
}

void RandomItem::OnDestroy() { thumbnail_.loader.reset(); }

void RandomItem::SetInfo(const ChallengeItemInfo& item) {
    info = item;
    if (item.decorDef)
        set.emplace(item.decorDef);
    else if (item.toppingDef)
        set.emplace(item.toppingDef);
    else if (item.ribbonDef)
        set.emplace(item.ribbonDef);
    else if (item.plateDef)
        set.emplace(item.plateDef);
    Refresh();
}

// The cell shows the given decoration while `info` still describes the item it belongs to.
void RandomItem::SetInfo(const ChallengeItemInfo& item, std::shared_ptr<const DecorDef> decorDef) {
    info = item;
    set.emplace(std::move(decorDef));
    Refresh();
}

void RandomItem::SetColor(const DefSet& variant) {
    set = variant;
    Refresh();
}

void RandomItem::Refresh() {
    if (!set || !icon) return;
    std::string setName;
    switch (kind()) {
        case ChallengeItemInfo::Kind::Decor:
            if (set->decorDef) thumbnail_.get().Load(*set->decorDef, *icon, this);
            // The picture comes from `set`, but the colour set's name comes from `info`, so
            // choosing a variant does not change whether the colours button is shown.
            setName = info.decorDef->set;
            break;
        case ChallengeItemInfo::Kind::Topping:
            if (set->toppingDef) thumbnail_.get().Load(*set->toppingDef, *icon, this);
            setName = info.toppingDef->set;
            break;
        case ChallengeItemInfo::Kind::Ribbon:
            if (set->ribbonDef) thumbnail_.get().Load(*set->ribbonDef, *icon, this);
            setName = info.ribbonDef->set;
            break;
        case ChallengeItemInfo::Kind::Plate:
            if (set->plateDef) thumbnail_.get().Load(*set->plateDef, *icon, this);
            setName = info.plateDef->set;
            break;
        case ChallengeItemInfo::Kind::None:
            return;
    }
    if (colorsButton) colorsButton->SetActive(!setName.empty());
}

// Points a cloned cell at its own children instead of the template's. A new reference field must
// be added here as well.
void RandomItem::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    colorsButton.Remap(remap);
    selection.Remap(remap);
    button.Remap(remap);
    colorsButtonButton.Remap(remap);
}

// Tests the definitions in the same order as LoadThumbnail, so the variant offered is the one
// pictured.
std::optional<DefSet> RandomColorItem::defSet() const {
    if (decorDef) return DefSet(decorDef);
    if (toppingDef) return DefSet(toppingDef);
    if (ribbonDef) return DefSet(ribbonDef);
    if (plateDef) return DefSet(plateDef);
    return std::nullopt;
}

void RandomColorItem::LoadThumbnail() {
    if (!icon) return;
    if (decorDef)
        thumbnail_.get().Load(*decorDef, *icon, this);
    else if (toppingDef)
        thumbnail_.get().Load(*toppingDef, *icon, this);
    else if (ribbonDef)
        thumbnail_.get().Load(*ribbonDef, *icon, this);
    else if (plateDef)
        thumbnail_.get().Load(*plateDef, *icon, this);
}

void RandomColorItem::Awake() {
    if (button) button->OnClick.Add([this] { OnSelect.Invoke(*this); }, this);
}

void RandomColorItem::OnDestroy() { thumbnail_.loader.reset(); }

void RandomColorItem::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    button.Remap(remap);
}
