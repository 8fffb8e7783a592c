/*
 * Builds the lobby card of an episode that is not out yet: its levels stand two to a column in a
 * strip, dimmed and framed, and the card folds and unfolds by animating its height.
 * UnreleasedEpisodeItem::Init spawns the columns, each column instantiates its level items, and
 * the measured heights flow back up to size the card. Pictures are not fetched at that point; the
 * owner asks for them later, one by one or all together. Each level item shows a placeholder until
 * its black-and-white bundle arrives, and follows the color scheme.
 */
#include "levels/unreleased_episode_item.h"

#include <algorithm>
#include <cmath>

#include "app/look/palette_widgets.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/ui/scroll_views.h"
#include "bundles/asset_bundle_entity.h"
#include "bundles/asset_bundle_manager.h"
#include "engine/assets/bundle.h"
#include "engine/core/ease.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "levels/episode_extension.h"
#include "levels/episode_info.h"
#include "levels/level_info.h"
#include "levels/lobby_level_item.h"

using namespace Tortavia::Bundles;

namespace {
// An empty schemeName function counts as the light scheme; calling it unchecked would throw.
bool DarkScheme() { return LobbyLevelItem::schemeName && LobbyLevelItem::schemeName() == "Dark"; }
}  // namespace

// ---- UnreleasedLevelItem ----

void UnreleasedLevelItem::RemapRefs(const engine::RefRemap& remap) {
    canvasGroup.Remap(remap);
    preview.Remap(remap);
    borders.Remap(remap);
    frame.Remap(remap);
    parentEpisodeScroll.Remap(remap);
    borderImage.Remap(remap);
    borderPaletteImage.Remap(remap);
}

// Returns the framed height, picture plus both borders. The frame starts invisible, with its
// palette color off and its image transparent, and EnableBorder turns it on once a picture is
// there.
float UnreleasedLevelItem::Init(engine::ScrollRect* parentScroll, std::shared_ptr<const LevelInfo> level,
                                std::shared_ptr<const EpisodeInfo> episode, float columnWidth, bool loadPrewiew) {
    parentEpisodeScroll.Reset(parentScroll);
    levelInfo = std::move(level);
    episodeInfo = std::move(episode);
    if (loadPrewiew) DownloadPreview();
    UIPalette::OnColorSchemeChanged().Add(this, &UnreleasedLevelItem::OnColorSchemeChanged);
    subscribed_ = true;
    OnColorSchemeChanged();
    borderImage.Reset(node().GetComponent<engine::UiImage>());
    borderPaletteImage.Reset(node().GetComponent<UIPaletteImage>());
    if (borderPaletteImage) borderPaletteImage->isActive = false;
    if (borderImage) borderImage->SetColor({1.f, 1.f, 1.f, 0.f});
    if (frame) frame->SetActive(false);
    if (canvasGroup) canvasGroup->alpha = kDimmed;
    const glm::vec2 picture = CreateFrame(columnWidth);
    node().SetActive(true);
    return picture.y + 2.f * borderWidth;
}

// Fits the picture inside the column less a border on each side, keeping the level's ratio. With a
// borderWidth of 3, a column of 206 and a 100 x 150 preview, the picture is 200 x 300 and the
// frame 206 x 306.
glm::vec2 UnreleasedLevelItem::CreateFrame(float columnWidth) {
    const float width = columnWidth - 2.f * borderWidth;
    // A missing level or a zero preview width gives a square instead of a division by zero.
    const float ratio = levelInfo && levelInfo->previewWidth > 0
                            ? static_cast<float>(levelInfo->previewHeight) / static_cast<float>(levelInfo->previewWidth)
                            : 1.f;
    const glm::vec2 size{width, width * ratio};
    if (preview) preview->rectTransform().SetSizeDelta(size);
    if (borders) borders->SetSizeDelta({columnWidth, size.y + 2.f * borderWidth});
    return size;
}

void UnreleasedLevelItem::OnColorSchemeChanged() {
    const bool dark = DarkScheme();
    if (!preview) return;
    preview->SetMaterial(dark ? LobbyLevelItem::DarkMaterial() : nullptr);
    // Without a sprite the placeholder's color and material replace the one just set. Once a
    // sprite exists, the same method leaves the picture's own material in place, so it also serves
    // to end the placeholder look.
    if (!isPreviewLoaded()) {
        emptyPreviewColor = UIPalette::GetColor("LevelList_EmptyPreviewFirst");
        preview->SetColor(emptyPreviewColor);
        preview->SetMaterial(LobbyLevelItem::LoadingMaterial(dark));
    }
}

// Means that a picture is showing, not merely that one was requested.
bool UnreleasedLevelItem::isPreviewLoaded() const { return preview && preview->sprite() != nullptr; }

// Meaningful only after Init, whose CreateFrame call sizes the borders.
float UnreleasedLevelItem::Height() const { return borders ? borders->height() : 0.f; }

void UnreleasedLevelItem::LoadPreview(bool) { DownloadPreview(); }

void UnreleasedLevelItem::DownloadPreview() {
    // A held entity marks a request in progress, so a repeated call does not start a second one.
    // OnPreviewLoaded clears it.
    if (!episodeInfo || !levelInfo || previewBundleEntity) return;
    previewBundleEntity = AssetBundleManager::GetBundle(InfoExtensions::MakeLevelBwPreviewUrl(*episodeInfo, *levelInfo),
                                                        levelInfo->androidPreviewBwChecksum);
    // OnPreviewLoaded resets the member, so this local copy keeps the entity alive until Download
    // returns even if the callback runs inside it.
    auto entity = previewBundleEntity;
    BundleEntityExtensions::Download<UnreleasedLevelItem>(entity, this, &UnreleasedLevelItem::OnPreviewLoaded, nullptr,
                                                          AssetBundleManager::UnloadOptions::AutoUnload,
                                                          AssetBundleManager::LoadPriority::Normal);
}

void UnreleasedLevelItem::OnPreviewLoaded(const std::shared_ptr<AssetBundleEntity>& entity) {
    entity->OnLoadingComplete.Remove(this, &UnreleasedLevelItem::OnPreviewLoaded);
    // Clears the member only if it still refers to this entity, so that a different request is not
    // forgotten.
    if (entity == previewBundleEntity) previewBundleEntity.reset();
    if (!entity->assetBundle()) {
        engine::Log::Error("bundleEntity.assetBundle is NULL");
        return;
    }
    std::string error;
    auto texture = entity->assetBundle()->LoadTexture("preview_bw", &error);
    if (!texture) {
        engine::Log::Error("Asset preview_bw from bundle {} is NULL", entity->url());
        return;
    }
    if (!preview) return;
    // The sprite has to be set before OnColorSchemeChanged, which would otherwise choose the
    // placeholder look again. White removes the placeholder's tint.
    preview->SetSprite(engine::Sprite::Create(texture, {}, "preview_bw"));
    preview->SetColor({1.f, 1.f, 1.f, 1.f});
    OnColorSchemeChanged();
    EnableBorder();
}

void UnreleasedLevelItem::EnableBorder() {
    if (!borderPaletteImage) return;
    borderPaletteImage->isActive = true;
    borderPaletteImage->Refresh();
}

void UnreleasedLevelItem::OnDestroy() {
    if (subscribed_) UIPalette::OnColorSchemeChanged().Remove(this, &UnreleasedLevelItem::OnColorSchemeChanged);
    subscribed_ = false;
    // Detaches from a download still in progress, which would otherwise call back into a destroyed
    // item.
    if (previewBundleEntity) previewBundleEntity->OnLoadingComplete.Remove(this, &UnreleasedLevelItem::OnPreviewLoaded);
    previewBundleEntity.reset();
}

// ---- UnreleasedEpisodeColumn ----

void UnreleasedEpisodeColumn::RemapRefs(const engine::RefRemap& remap) {
    layout.Remap(remap);
    levelPref.Remap(remap);
    rectTransform.Remap(remap);
    canvasGroup.Remap(remap);
}

// Makes a level item under this column without starting its download. The height Init returns is
// dropped here because SpawnColumns reads it through Height(). Null means the column has no
// template.
UnreleasedLevelItem* UnreleasedEpisodeColumn::InstantiateLevel(engine::ScrollRect* parentScrollRect,
                                                                std::shared_ptr<const LevelInfo> level,
                                                                std::shared_ptr<const EpisodeInfo> episode, float width) {
    if (!levelPref) return nullptr;
    auto& made = engine::Instantiate(levelPref->node(), &node());
    auto* item = made.GetComponent<UnreleasedLevelItem>();
    item->Init(parentScrollRect, std::move(level), std::move(episode), width, false);
    return item;
}

void UnreleasedEpisodeColumn::Finalize(float width, float height, float spacing) {
    if (rectTransform) rectTransform->SetSizeDelta({width, height});
    if (layout) layout->spacing = spacing;
}

// ---- UnreleasedEpisodeItem ----

void UnreleasedEpisodeItem::RemapRefs(const engine::RefRemap& remap) {
    episodeContent.Remap(remap);
    scrollRect.Remap(remap);
    columnPref.Remap(remap);
    episodeRect.Remap(remap);
    contentRect.Remap(remap);
    episodeTitle.Remap(remap);
    switchButton.Remap(remap);
}

void UnreleasedEpisodeItem::Start() {
    if (switchButton) switchButton->OnClick.Add(this, &UnreleasedEpisodeItem::Switch);
    // Finds the nearest layout group, starting at this node and going up. Its rectangle is the one
    // laid out again whenever the card's height changes.
    for (engine::Node* n = &node(); n; n = n->parent())
        if (auto* group = n->GetComponent<engine::LayoutGroup>()) {
            parentRect_.Reset(n->GetComponent<engine::RectTransform>());
            (void)group;
            break;
        }
}

void UnreleasedEpisodeItem::Init(std::shared_ptr<const EpisodeInfo> episode, engine::ScrollRect* windowScrollRect,
                                 float columnWidth) {
    info_ = std::move(episode);
    if (!info_) return;
    if (scrollRect) scrollRect->parentScrollRect.Reset(windowScrollRect);
    // Both spacings must be read before SpawnColumns, which uses them to measure the strip.
    if (episodeContent) hSpacing_ = episodeContent->spacing;
    if (columnPref && columnPref->layout) vSpacing_ = columnPref->layout->spacing;
    const glm::vec2 size = SpawnColumns(*info_, columnWidth);
    const float padding = episodeContent ? episodeContent->padding.vertical() : 0.f;
    const float sidePadding = episodeContent ? episodeContent->padding.horizontal() : 0.f;
    // Remembered as the height Expand returns to after a collapse.
    expandedHeight_ = size.y + padding;
    SetHeight(expandedHeight_);
    if (contentRect) {
        const float width = size.x + sidePadding;
        contentRect->SetSizeDelta({width, size.y + padding});
        // Half the width as x puts the left edge of a centre-pivoted rectangle at its anchor; y
        // stays as it was.
        contentRect->SetAnchoredPosition({width / 2.f, contentRect->anchoredPosition().y});
    }
    // The flag keeps the handler from being added twice and tells OnDestroy whether there is one
    // to remove.
    if (!subscribed_) {
        Localizing::OnLanguageChange().Add(this, &UnreleasedEpisodeItem::OnLanguageChanged);
        subscribed_ = true;
    }
    OnLanguageChanged();
    node().SetActive(true);
}

// Fills columns top to bottom, two levels each, and returns the strip's width and the tallest
// column's height without padding. Expects columns_ to be empty on entry, because heights is
// indexed in step with it.
glm::vec2 UnreleasedEpisodeItem::SpawnColumns(const EpisodeInfo& episode, float columnWidth) {
    const std::size_t n = episode.levels.size();
    // Rounds up so that an odd last level gets its own column: 5 levels make 3 columns, holding
    // levels 0-1, 2-3 and 4.
    const std::size_t count = (n + 1) / 2;
    std::vector<float> heights;
    for (std::size_t k = 0; k < count && columnPref && episodeContent; ++k) {
        auto& made = engine::Instantiate(columnPref->node(), &episodeContent->node());
        made.SetActive(true);
        auto* column = made.GetComponent<UnreleasedEpisodeColumn>();
        columns_.emplace_back(column);
        float height = 0.f;
        // The upper bound stops at n, so the last column of an odd count takes one level.
        for (std::size_t i = 2 * k; i < std::min(n, 2 * k + 2); ++i) {
            auto* item = column->InstantiateLevel(scrollRect.get(), episode.levels[i], info_, columnWidth);
            if (!item) continue;
            // Spacing is added only between items, so a column with one item has none.
            if (height > 0.f) height += vSpacing_;
            height += item->Height();
            items_.emplace_back(item);
        }
        heights.push_back(height);
    }
    const float tallest = heights.empty() ? 0.f : *std::max_element(heights.begin(), heights.end());
    // Stretches the gap so that a pair fills the tallest column. With vSpacing_ 10, items of 100
    // and 150 measure 260; if the tallest is 300, the gap becomes 300 + 10 - 260 = 50, and 100 +
    // 50 + 150 = 300.
    for (std::size_t k = 0; k < columns_.size(); ++k)
        columns_[k]->Finalize(columnWidth, tallest, tallest + vSpacing_ - heights[k]);
    const float columns = static_cast<float>(columns_.size());
    // Three columns of 200 with hSpacing_ 20 give 640. The max keeps an empty strip at 0 rather
    // than minus one gap.
    return {columns * columnWidth + hSpacing_ * std::max(0.f, columns - 1.f), tallest};
}

void UnreleasedEpisodeItem::OnLanguageChanged() {
    if (episodeTitle && info_) episodeTitle->SetText(engine::ToUpper(info_->title.ToString()));
}

void UnreleasedEpisodeItem::SetHeight(float height) {
    if (episodeRect) episodeRect->SetHeight(height);
}

// Hidden columns also stop taking input, since transparency alone would leave them catching taps.
void UnreleasedEpisodeItem::SetColumnsShown(bool shown) {
    for (auto& column : columns_) {
        if (!column || !column->canvasGroup) continue;
        column->canvasGroup->alpha = shown ? 1.f : 0.f;
        column->canvasGroup->blocksRaycasts = shown;
        column->canvasGroup->interactable = shown;
    }
}

void UnreleasedEpisodeItem::Expand(bool immediate) {
    if (!collapsed_) return;
    // Set before SwitchHeight, which reads the flag to decide whether the columns show.
    collapsed_ = false;
    SwitchHeight(expandedHeight_, immediate);
}

void UnreleasedEpisodeItem::Collapse(bool immediate) {
    if (collapsed_) return;
    collapsed_ = true;
    SwitchHeight(collapsedHeight, immediate);
}

// Columns appear or vanish at once; only the height is animated, from its present value, so a
// switch in mid-animation turns round without a jump.
void UnreleasedEpisodeItem::SwitchHeight(float height, bool immediate) {
    // Stopped first so that an older animation cannot keep pulling the height towards its own
    // target.
    heightTween_.Kill();
    SetColumnsShown(!collapsed_);
    if (immediate || !episodeRect) {
        SetHeight(height);
        if (parentRect_) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parentRect_);
        return;
    }
    // The animation keeps this raw pointer and `this`, so OnDestroy must kill it.
    engine::RectTransform* rect = episodeRect.get();
    heightTween_ = Tweens()
                       .To([rect] { return rect->height(); }, [rect](float h) { rect->SetHeight(h); }, height,
                           kSwitchSeconds)
                       .Ease(engine::Ease::OutCubic)
                       .Unscaled()
                       .OnUpdate([this] {
                           // Lays out the surrounding list on each update, so that its other
                           // entries follow the changing height.
                           if (parentRect_) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parentRect_);
                       });
}

void UnreleasedEpisodeItem::Switch() {
    if (collapsed_)
        Expand(false);
    else
        Collapse(false);
}

// Requests the next picture in item order and returns false once all have been asked for, so a
// caller can spread the loading over time. An item that is gone still counts as a step, which
// keeps the sequence moving.
bool UnreleasedEpisodeItem::LoadOnePreview() {
    if (countLoadedPreviews_ >= static_cast<int>(items_.size())) return false;
    if (auto& item = items_[static_cast<std::size_t>(countLoadedPreviews_)]) item->LoadPreview(true);
    // Counts requests made, not pictures that have arrived; AreAllPreviewsLoaded answers the
    // latter.
    ++countLoadedPreviews_;
    return true;
}

void UnreleasedEpisodeItem::LoadPreviewsImmediate() {
    if (countLoadedPreviews_ >= static_cast<int>(items_.size())) return;
    for (auto& item : items_)
        if (item) item->LoadPreview(false);
    // Moves the counter to the end, so later LoadOnePreview calls return false.
    countLoadedPreviews_ = static_cast<int>(items_.size());
}

// False while a picture is absent or an item is gone; true for an episode without items, as all_of
// is on an empty range.
bool UnreleasedEpisodeItem::AreAllPreviewsLoaded() const {
    return std::all_of(items_.begin(), items_.end(), [](const auto& item) { return item && item->isPreviewLoaded(); });
}

void UnreleasedEpisodeItem::OnDestroy() {
    if (subscribed_) Localizing::OnLanguageChange().Remove(this, &UnreleasedEpisodeItem::OnLanguageChanged);
    subscribed_ = false;
    // The height animation calls back into this object and must not outlive it.
    heightTween_.Kill();
}
