#pragma once
// The card of an episode that is not released yet: its title over a strip
// of its levels in black and white, dimmed, two to a column. A tap on the
// title folds the card to its header and back. Tapping a level does nothing:
// it cannot be played before the release.
//
// UnreleasedEpisodeColumn holds two levels of the strip and spans the
// tallest column; UnreleasedLevelItem is one level's picture in its frame.
// The pictures are fetched one at a time (LoadOnePreview) or all at once.
// Components on the lobby's templates; the level list places the card.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

#include <glm/glm.hpp>

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Node;
class RectTransform;
class ScrollRect;
class Text;
class UiImage;
class UiMaterial;
class VerticalLayoutGroup;
}  // namespace engine
namespace Tortavia::Bundles {
class AssetBundleEntity;
}
class CustomScrollRect;
class EpisodeInfo;
class LevelInfo;
class UIPaletteImage;

class UnreleasedLevelItem : public engine::Cloneable<UnreleasedLevelItem> {
  public:
    static constexpr float kDimmed = 0.4f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::UiImage> preview;
    engine::Ref<engine::RectTransform> borders;
    float borderWidth = 3.f;
    engine::Ref<engine::Node> frame;

    std::shared_ptr<const EpisodeInfo> episodeInfo;
    std::shared_ptr<const LevelInfo> levelInfo;
    engine::Ref<engine::ScrollRect> parentEpisodeScroll;

    // Returns the item's height: its picture's and the frame's.
    float Init(engine::ScrollRect* parentEpisodeScroll, std::shared_ptr<const LevelInfo> level,
               std::shared_ptr<const EpisodeInfo> episode, float columnWidth, bool loadPrewiew);
    void LoadPreview(bool async);
    void DownloadPreview();
    glm::vec2 CreateFrame(float columnWidth);
    void EnableBorder();
    void OnColorSchemeChanged();
    bool isPreviewLoaded() const;
    float Height() const;

    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnPreviewLoaded(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    std::shared_ptr<Tortavia::Bundles::AssetBundleEntity> previewBundleEntity;
    engine::Color emptyPreviewColor{1.f};
    engine::Ref<engine::UiImage> borderImage;
    engine::Ref<UIPaletteImage> borderPaletteImage;
    bool subscribed_ = false;
};

class UnreleasedEpisodeColumn : public engine::Cloneable<UnreleasedEpisodeColumn> {
  public:
    engine::Ref<engine::VerticalLayoutGroup> layout;
    engine::Ref<UnreleasedLevelItem> levelPref;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    UnreleasedLevelItem* InstantiateLevel(engine::ScrollRect* parentScrollRect, std::shared_ptr<const LevelInfo> level,
                                          std::shared_ptr<const EpisodeInfo> episode, float width);
    // Every column spans `height`: the spacing takes up what its own items leave.
    void Finalize(float width, float height, float spacing);
    void RemapRefs(const engine::RefRemap& remap) override;
};

class UnreleasedEpisodeItem : public engine::Cloneable<UnreleasedEpisodeItem> {
  public:
    static constexpr float kSwitchSeconds = 0.5f;

    engine::Ref<engine::HorizontalLayoutGroup> episodeContent;
    engine::Ref<CustomScrollRect> scrollRect;
    engine::Ref<UnreleasedEpisodeColumn> columnPref;
    engine::Ref<engine::RectTransform> episodeRect;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::Text> episodeTitle;
    // The title's button: folds and unfolds the card.
    engine::Ref<engine::Button> switchButton;
    float collapsedHeight = 146.f;

    void Init(std::shared_ptr<const EpisodeInfo> episode, engine::ScrollRect* windowScrollRect, float columnWidth);
    glm::vec2 SpawnColumns(const EpisodeInfo& episode, float columnWidth);
    void Expand(bool immediate);
    void Collapse(bool immediate);
    void Switch();
    // Starts the next picture; false once every one has started.
    bool LoadOnePreview();
    void LoadPreviewsImmediate();
    bool AreAllPreviewsLoaded() const;
    void OnLanguageChanged();

    int countLoadedPreviews() const { return countLoadedPreviews_; }
    bool isPreviewsLoaded() const { return countLoadedPreviews_ >= static_cast<int>(items_.size()); }
    bool collapsed() const { return collapsed_; }
    float expandedHeight() const { return expandedHeight_; }
    const std::vector<engine::Ref<UnreleasedLevelItem>>& items() const { return items_; }
    const std::vector<engine::Ref<UnreleasedEpisodeColumn>>& columns() const { return columns_; }
    const EpisodeInfo* info() const { return info_.get(); }

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void SetColumnsShown(bool shown);
    void SetHeight(float height);
    // To `height` at once or over the switch time, the columns shown or hidden as collapsed_ says.
    void SwitchHeight(float height, bool immediate);
    std::shared_ptr<const EpisodeInfo> info_;
    float hSpacing_ = 0.f, vSpacing_ = 0.f;
    std::vector<engine::Ref<UnreleasedLevelItem>> items_;
    std::vector<engine::Ref<UnreleasedEpisodeColumn>> columns_;
    int countLoadedPreviews_ = 0;
    engine::Ref<engine::RectTransform> parentRect_;
    float expandedHeight_ = 146.f;
    bool collapsed_ = false;
    bool subscribed_ = false;
    engine::Tween heightTween_;
};
