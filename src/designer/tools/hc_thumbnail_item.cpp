/*
 * Loads the thumbnail of one palette entry, tints it and stores its colour text in the cake being
 * edited. Start requests the bundle; once it has loaded, the handler sets and scales the sprite
 * and then tints it. DropIconLoad ends the request, from either handler or from OnDestroy. The
 * classes for the kinds differ in the cake fields they use: UpdateIconColor reads the text and
 * overrides from the entry's info, while SetThumbnailColorValue writes the text to what the entry
 * stands for and leaves the icon alone, so the caller recolours it.
 */
#include "designer/tools/hc_thumbnail_item.h"

#include <engine/ui/selectable.h>

#include <engine/assets/bundle.h>
#include <engine/core/node.h>
#include <engine/render/texture.h>
#include <engine/ui/image.h>
#include <engine/ui/sprite.h>
#include <engine/ui/text.h>

#include <string>

#include "bundles/asset_bundle_entity.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/cake_info.h"
#include "cake/color_override_data.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"

using Tortavia::Bundles::AssetBundleEntityPtr;

namespace {
// The comparison is exact and includes alpha: white at half opacity counts as a colour.
bool IsWhite(engine::Color c) { return c.r == 1.f && c.g == 1.f && c.b == 1.f && c.a == 1.f; }

// The cake description of the scene being edited, or null.
CakeInfo* CurrentCake() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (!editor || !editor->cakeModel || !editor->cakeModel->cakeInfo) return nullptr;
    return editor->cakeModel->cakeInfo.get();
}

// Calls write on each tier that exists and that match accepts. With no cake being edited it does
// nothing, so callers need no check of their own.
template <class Match, class Write>
void ForEachTier(Match match, Write write) {
    if (CakeInfo* cake = CurrentCake())
        for (auto& tier : cake->layerInfos)
            if (tier && match(*tier)) write(*tier);
}
}  // namespace

void HCThumbnailItem::SetCount(int value) {
    if (value == count_) return;
    count_ = value;
    if (countLabel) countLabel->SetText(std::to_string(value));
}

void HCThumbnailItem::SetNumber(int value) {
    if (value == number_) return;
    number_ = value;
    if (numberLabel) numberLabel->SetText(std::to_string(value));
}

void HCThumbnailItem::OnButtonClick() { OnSelect.Invoke(this); }

// A size without a case gives 0, which the loaded handler takes as the sign to leave the icon's
// scale alone.
float HCThumbnailItem::IconScale(ThumbnailSize size) {
    switch (size) {
        case ThumbnailSize::Max: return 1.f;
        case ThumbnailSize::Large: return 0.85f;
        case ThumbnailSize::Medium: return 0.7f;
        case ThumbnailSize::Small: return 0.55f;
        case ThumbnailSize::Tiny: return 0.4f;
    }
    return 0.f;
}

// A colour text, when there is one, decides alone: if it is white or does not parse, the current
// colour stays and the overrides are not read. With an empty text the overrides count: the result
// starts at white and the last one that parses and is not white wins, so "#FF0000", "#0000FF",
// "#FFFFFF" gives blue. With neither a text nor a list, the current colour stays.
engine::Color HCThumbnailItem::IconTint(const std::string& thumbnailColor,
                                        const std::vector<ColorOverrideData>* overrides, engine::Color current) {
    engine::Color parsed;
    if (!thumbnailColor.empty())
        return engine::ParseHtmlColor(thumbnailColor, parsed) && !IsWhite(parsed) ? parsed : current;
    if (!overrides) return current;
    engine::Color result(1.f);
    for (const auto& o : *overrides)
        if (o.colorHexString && engine::ParseHtmlColor(*o.colorHexString, parsed) && !IsWhite(parsed)) result = parsed;
    return result;
}

void HCThumbnailItem::TintIcon(const std::string& thumbnailColor, const std::vector<ColorOverrideData>* overrides) {
    if (!icon) return;
    icon->SetColor(IconTint(thumbnailColor, overrides, icon->color()));
}

void HCThumbnailItem::Start() {
    if (selection) selection->SetActive(false);
    const std::string name = GetIconName();
    if (name.empty()) return;
    // The catalogue is keyed by the icon name with a suffix: an entry named rose is looked up as
    // rose_th.
    const auto found = Datas::thumbnailBundles.find(name + "_th");
    // An item whose thumbnail the catalogue does not list shows no icon.
    if (found == Datas::thumbnailBundles.end()) return;
    // The entity is kept in the field before the download starts, because DropIconLoad reaches it
    // there to take the handlers off.
    iconBundleEntity = Tortavia::Bundles::AssetBundleManager::GetBundle(GetIconUrl(), found->second.androidChecksum);
    if (!iconBundleEntity) return;
    Tortavia::Bundles::BundleEntityExtensions::Download(iconBundleEntity, this, &HCThumbnailItem::OnIconBundleLoaded,
                                                       &HCThumbnailItem::OnIconBundleFailed);
}

void HCThumbnailItem::OnIconBundleLoaded(const AssetBundleEntityPtr& bundle) {
    DropIconLoad();
    if (bundle && bundle->assetBundle() && icon) {
        if (auto texture = bundle->assetBundle()->LoadTexture(GetIconName() + "_th")) {
            icon->SetSprite(engine::Sprite::Create(texture, {}, GetIconName()));
            const float scale = IconScale(GetIconSize());
            if (scale > 0.f) icon->node().transform().SetLocalScale(scale);
        }
    }
    UpdateIconColor();
}

void HCThumbnailItem::OnIconBundleFailed(const AssetBundleEntityPtr&) { DropIconLoad(); }

// Takes both handlers off before letting go of the entity. The entity is shared and can outlive
// this item, so a handler left on it could call into a destroyed item. With the field empty it
// does nothing, so calling it again does no harm.
void HCThumbnailItem::DropIconLoad() {
    if (!iconBundleEntity) return;
    iconBundleEntity->OnLoadingComplete.Remove(this, &HCThumbnailItem::OnIconBundleLoaded);
    iconBundleEntity->OnLoadingFailed.Remove(this, &HCThumbnailItem::OnIconBundleFailed);
    iconBundleEntity.reset();
}

void HCThumbnailItem::OnDestroy() { DropIconLoad(); }

void HCThumbnailItem::Awake() {
    if (auto* button = node().GetComponent<engine::Button>()) button->OnClick.Add(this, &HCThumbnailItem::OnButtonClick);
}

// After a copy these refs would still point at the source's children; remapping turns them to the
// copy's own. A new ref to a child has to be added here.
void HCThumbnailItem::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    numberLabel.Remap(remap);
    countLabel.Remap(remap);
    selection.Remap(remap);
}

HCThumbnailItem& HCThumbnailItem::AddTo(Kind kind, engine::Node& node) {
    switch (kind) {
        case Kind::Decor: return node.AddComponent<HCDecorThumbnailItem>();
        case Kind::Garniture: return node.AddComponent<HCGarnitureThumbnailItem>();
        case Kind::Ribbon: return node.AddComponent<HCRibbonThumbnailItem>();
        case Kind::Topping: return node.AddComponent<HCToppingThumbnailItem>();
        case Kind::Base: return node.AddComponent<HCBaseThumbnailItem>();
        case Kind::Plate: return node.AddComponent<HCPlateThumbnailItem>();
        case Kind::Table: return node.AddComponent<HCTableThumbnailItem>();
        case Kind::Background: return node.AddComponent<HCBackgroundThumbnailItem>();
    }
    // Reached only by a value outside the cases: the function must return a reference to some
    // item, so it adds a background one.
    return node.AddComponent<HCBackgroundThumbnailItem>();
}

template <class Def, class Info, HCThumbnailItem::Kind K>
std::string HCThumbnailItemOf<Def, Info, K>::GetIconUrl() const {
    return def ? DefExtensions::MakeThumbnailBundleUrl(*def) : std::string();
}

// GetIconUrl has its body in this file, so each combination of types is instantiated here for code
// elsewhere to link to. A new kind needs a line here, below that body, and a case in AddTo.
template class HCThumbnailItemOf<DecorDef, DecorInfo, HCThumbnailItem::Kind::Decor>;
template class HCThumbnailItemOf<GarnitureDef, GarnitureInfo, HCThumbnailItem::Kind::Garniture>;
template class HCThumbnailItemOf<RibbonDef, LayerInfo, HCThumbnailItem::Kind::Ribbon>;
template class HCThumbnailItemOf<ToppingDef, LayerInfo, HCThumbnailItem::Kind::Topping>;
template class HCThumbnailItemOf<BaseDef, LayerInfo, HCThumbnailItem::Kind::Base>;
template class HCThumbnailItemOf<PlateDef, CakeInfo, HCThumbnailItem::Kind::Plate>;
template class HCThumbnailItemOf<TableDef, CakeInfo, HCThumbnailItem::Kind::Table>;
template class HCThumbnailItemOf<BackgroundDef, CakeInfo, HCThumbnailItem::Kind::Background>;

void HCDecorThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->thumbnailColor, &info->colors);
}
// Every live decoration of the entry gets the text, whichever the level picks to represent it.
void HCDecorThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (!info || !editor || !editor->cakeModel) return;
    // Goes through the live decorations of the model rather than the tiers; Match picks those that
    // the entry stands for.
    for (auto& decor : editor->cakeModel->cakeDecors)
        if (decor && decor->decorInfo && decor->decorInfo->Match(info.get())) decor->decorInfo->thumbnailColor = colorValue;
}

void HCGarnitureThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->thumbnailColor, &info->colors);
}
void HCGarnitureThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    if (!info) return;
    // Garnitures are lists inside the tiers, so each tier is accepted here and Match chooses among
    // its garnitures instead.
    ForEachTier([](const LayerInfo&) { return true; },
                [&](LayerInfo& tier) {
                    for (auto& g : tier.garnitureInfos)
                        if (g && g->Match(info.get())) g->thumbnailColor = colorValue;
                });
}

void HCRibbonThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->ribbonThumbnailColor, &info->ribbonColors);
}
void HCRibbonThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    if (!info) return;
    // Several tiers can match one ribbon entry, while info describes a single tier; writing to
    // each match keeps them from holding different texts.
    ForEachTier([&](const LayerInfo& t) { return LayerInfoExtensions::RibbonMatch(t, info.get()); },
                [&](LayerInfo& t) { t.ribbonThumbnailColor = colorValue; });
}

void HCToppingThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->toppingThumbnailColor, &info->toppingColors);
}
void HCToppingThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    if (!info) return;
    // A tier holds separate texts for its ribbon, topping and base, so this leaves the other two
    // as they are.
    ForEachTier([&](const LayerInfo& t) { return LayerInfoExtensions::ToppingMatch(t, info.get()); },
                [&](LayerInfo& t) { t.toppingThumbnailColor = colorValue; });
}

void HCBaseThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->baseThumbnailColor, &info->baseColors);
}
// Non-colorizable tiers with the same base take the text too.
void HCBaseThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    if (!info) return;
    ForEachTier([&](const LayerInfo& t) { return LayerInfoExtensions::BaseMatch(t, info.get()); },
                [&](LayerInfo& t) { t.baseThumbnailColor = colorValue; });
}

void HCPlateThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->plateThumbnailColor, &info->plateColors);
}
void HCPlateThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    // The plate belongs to the cake as a whole: info is the cake description itself, so one write
    // is enough and no tiers are searched.
    if (info) info->plateThumbnailColor = colorValue;
}

void HCTableThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->tableThumbnailColor, &info->tableColors);
}
void HCTableThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    if (info) info->tableThumbnailColor = colorValue;
}

void HCBackgroundThumbnailItem::UpdateIconColor() {
    if (info) TintIcon(info->backgroundThumbnailColor, &info->backgroundColors);
}
void HCBackgroundThumbnailItem::SetThumbnailColorValue(const std::string& colorValue) {
    // Like the plate and the table, the background has its text in one place, the cake
    // description.
    if (info) info->backgroundThumbnailColor = colorValue;
}
